#include "engine/ui/ScrollRect.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

class ScrollRectTest : public UiFixture {
protected:
    // A 300 x 300 view at the centre onto a 300 x 900 column, scrolling vertically, with a button at its top.
    ScrollRectTest() {
        Canvas& canvas = MakeCanvas("Canvas");
        Image& view = MakeImage("Scroll View", canvas.GetTransform(), {}, {300, 300});
        view.Owner().AddComponent<RectMask2D>();
        content = &MakeRect("Content", view.GetTransform(), {0, 1}, {1, 1}, {0, 0}, {0, 900});
        content->Pivot({0.5f, 1});
        Image& item = MakeImage("Item", *content, {0, -50}, {300, 100});
        static_cast<RectTransform&>(item.GetTransform()).Place({0.5f, 1}, {0.5f, 1}, {0, -50}, {300, 100});
        Ref<Button> button = item.Owner().AddComponent<Button>();
        button->onClick += [this] { ++clicks; };
        scroll = view.Owner().AddComponent<ScrollRect>();
        scroll->content = Ref<RectTransform>(*content);
        scroll->horizontal = false;
        scroll->onValueChanged += [this](Vector2 p) { positions.push_back(p.y); };
    }

    EventSystem& events = MakeEventSystem();
    RectTransform* content = nullptr;
    Ref<ScrollRect> scroll;
    int clicks = 0;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndTakesTheTapFromAButtonInIt) {
    scroll->movementType = MovementType::Clamped;
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top
    events.Drag({667, 500}, {667, 700}, 4);                    // starts on the button
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4);

    events.Drag({667, 375}, {667, 1500}, 4);  // far past the end: clamped to the bottom
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-6);  // the horizontal axis is off

    scroll->VerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3);
    StepFrames(1);
    EXPECT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 0.5f, 1e-4);

    EXPECT_FALSE(events.TapObject("Item"));  // scrolled out of view: clipped away, nothing else is there
    EXPECT_EQ(clicks, 0);
    scroll->VerticalNormalizedPosition(1);
    EXPECT_EQ(events.TapObject("Item")->Name(), "Item");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, AnElasticViewSpringsBackAfterAPullPastItsEdge) {
    scroll->inertia = false;
    events.PointerDown({667, 375});
    events.PointerMove({667, 300});
    events.PointerMove({667, 175});  // 200 down, past the top edge
    events.ProcessInput();
    float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);  // the rubber band gives less than the finger moved
    events.PointerUp({667, 175});
    events.ProcessInput();
    AdvanceSeconds(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5);
}

TEST_F(ScrollRectTest, AFlingGlidesOnAndSlowsDown) {
    scroll->movementType = MovementType::Clamped;
    events.PointerDown({667, 300});
    StepFrames(1);
    for (int i = 1; i <= 4; ++i) {
        events.PointerMove({667, 300.0f + 15 * float(i)});
        StepFrames(1);
    }
    events.PointerUp({667, 360});
    StepFrames(1);
    float released = content->AnchoredPosition().y;
    float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 0);
    StepFrames(10);
    EXPECT_GT(content->AnchoredPosition().y, released);
    EXPECT_LT(scroll->Velocity().y, speed);
    // A new press stops the glide.
    events.PointerDown({667, 300});
    events.ProcessInput();
    EXPECT_EQ(scroll->Velocity(), Vector2::zero);
}

}  // namespace
}  // namespace engine::testing
