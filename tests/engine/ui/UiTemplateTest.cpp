// UI objects built from a template: what the screens of the game are.
#include "tests/engine/ui/UiFixture.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace engine::testing {
namespace {

class UiTemplateTest : public UiFixture {
protected:
    UiTemplateTest() {
        RegisterUiTypes(ClassRegistry::Global());
        Resources::Root(engine::Resources::DefaultRoot().parent_path() / "tests/engine/ui/assets");
    }
    ~UiTemplateTest() override { Resources::Root(Resources::DefaultRoot()); }
};

TEST_F(UiTemplateTest, ACloneOfATemplateIsLaidOutAndTakesTaps) {
    Canvas& canvas = MakeCanvas("Canvas");
    EventSystem& events = MakeEventSystem();
    Ref<SceneObject> bar = Instantiate(Resources::Load("Prefab/UI/HpBar"), Ref<Transform>(canvas.GetTransform()));
    ASSERT_TRUE(bar) << (log.Entries().empty() ? "" : log.Entries().back().text);
    EXPECT_EQ(bar->Name(), "HpBar(Clone)");
    Canvas::ForceUpdateCanvases();

    // Top centre of the screen, 10 down.
    std::array<Vector3, 4> c;
    static_cast<RectTransform&>(bar->GetTransform()).GetWorldCorners(c);
    EXPECT_THAT(Vector2(c[0]), NearVec2({467, 700}));
    EXPECT_THAT(Vector2(c[2]), NearVec2({867, 740}));

    // The slider's reference points into the copy, and its fill shows 150 of 200.
    Ref<Slider> slider = bar->GetComponent<Slider>();
    Ref<Transform> fill = bar->GetTransform().Find("Fill Area/Fill");
    ASSERT_TRUE(fill);
    EXPECT_EQ(Ref<Transform>(slider->fillRect), fill);
    EXPECT_FLOAT_EQ(slider->Value(), 150);
    EXPECT_NEAR(static_cast<RectTransform&>(*fill).Rect().width, 392 * 0.75f, 1e-3);

    // The button beside the bar; the bar (through its fill) takes a tap but does not change.
    Ref<Button> heal = bar->GetTransform().Find("Heal")->Owner().GetComponent<Button>();
    EXPECT_EQ(heal->targetGraphic, Ref<Graphic>(heal->GetComponent<Image>()));
    EXPECT_EQ(heal->GetComponent<Image>()->sprite->name, "Heal");
    int heals = 0;
    heal->onClick += [&] { ++heals; };
    EXPECT_EQ(events.TapObject("HpBar(Clone)/Heal")->Name(), "Heal");
    EXPECT_EQ(heals, 1);
    EXPECT_EQ(events.Tap({500, 720})->Name(), "Fill");  // the label above it is no raycast target
    EXPECT_EQ(events.PointerData(0)->lastPress, Ref<SceneObject>(bar));
    EXPECT_FLOAT_EQ(slider->Value(), 150);

    Ref<Text> label = bar->GetTransform().Find("Label")->Owner().GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine::testing
