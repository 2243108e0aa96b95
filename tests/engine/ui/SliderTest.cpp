/*
 * Checks a slider from both sides: values set in code and values set by pointer. Either way the
 * value is held within its limits, shown by the fill, and announced through onValueChanged, which
 * the fixture records in a list. The fill shows it in one of two ways, by moving its right anchor
 * or, with a filled image, by its fill amount.
 */
#include "engine/ui/Slider.h"

#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

class SliderTest : public UiFixture {
protected:
    // A 400 x 20 bar at the centre with a fill area and a fill, as the game's bars are built.
    SliderTest() {
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& bar = MakeRect("Bar", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 20});
        RectTransform& area = MakeRect("Fill Area", bar, {0, 0}, {1, 1}, {}, {});
        fill = &MakeRect("Fill", area, {0, 0}, {1, 1}, {}, {});
        fillImage = fill->Owner().AddComponent<Image>();
        // Spans the whole bar, so a press to the right of a short fill still has a graphic to land
        // on.
        bar.Owner().AddComponent<Image>();
        slider = bar.Owner().AddComponent<Slider>();
        slider->fillRect = Ref<RectTransform>(*fill);
        slider->onValueChanged += [this](float v) { changes.push_back(v); };
    }

    RectTransform* fill = nullptr;
    Ref<Image> fillImage;
    Ref<Slider> slider;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndAnnouncedWhenTheyChange) {
    struct Case {
        float min, max;
        bool whole;
        float set, value, normalized;
    };
    // Clamping and rounding come before the fraction is taken: 149.6 rounds to 150, and 150/200 =
    // 0.75. With limits of 10 and 20, 12.4 becomes 12, and (12 - 10)/10 = 0.2.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 7, 1, 1},          {0, 200, false, -5, 0, 0},
        {0, 200, true, 149.6f, 150, 0.75f}, {10, 20, true, 12.4f, 12, 0.2f},
    };
    for (const Case& c : cases) {
        // The same slider runs through all the cases, so the limits must be in place before the
        // value, which is clamped to whatever limits hold at that moment.
        slider->MinValue(c.min);
        slider->MaxValue(c.max);
        slider->WholeNumbers(c.whole);
        slider->Value(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.set;
        EXPECT_NEAR(slider->NormalizedValue(), c.normalized, 1e-6) << c.set;
        EXPECT_NEAR(fill->AnchorMax().x, c.normalized, 1e-6) << c.set;
    }
    // Drops what the cases announced, so that the list shows only what follows.
    changes.clear();
    slider->Value(slider->Value());
    EXPECT_TRUE(changes.empty());
    // 11 is a whole number within the last case's limits of 10 and 20, so it is stored as it is.
    slider->SetValueWithoutNotify(11);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(slider->Value(), 11);
}

TEST_F(SliderTest, AFilledImageShowsTheValueAsItsFillAmount) {
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    slider->Value(0.4f);
    EXPECT_FLOAT_EQ(fillImage->fillAmount, 0.4f);
    // The rectangle stays at full size. If its anchor moved as well, the value would shorten the
    // bar twice.
    EXPECT_THAT(fill->AnchorMax(), NearVec2({1, 1}));
}

TEST_F(SliderTest, PressingAndDraggingAlongTheBarSetsTheValue) {
    EventSystem& events = MakeEventSystem();
    // The bar runs from x = 467 to 867, so 567 is 100/400 of the way along and 817, below, is
    // 350/400.
    events.PointerDown({567, 375});  // a quarter along the 400-pixel bar
    events.ProcessInput();
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4);
    events.PointerMove({667 + 150, 375});  // the first move already drags: no threshold
    events.ProcessInput();
    EXPECT_NEAR(slider->Value(), 0.875f, 1e-4);
    // Far past the right end, so the value stops at 1. The release at the same point is handled in
    // the same pass and must not announce 1 a second time.
    events.PointerMove({2000, 375});
    events.PointerUp({2000, 375});
    events.ProcessInput();
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_THAT(changes,
                ::testing::ElementsAre(::testing::FloatNear(0.25f, 1e-4), ::testing::FloatNear(0.875f, 1e-4), 1.0f));
}

}  // namespace
}  // namespace engine::testing
