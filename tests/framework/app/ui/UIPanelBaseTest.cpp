/*
 * Checks the mask and close button that a panel receives when it is shown. The mask is the first
 * child, so the panel's own body lies over it while everything behind the panel is covered. Taps
 * go through the event system at real positions, so a test sees which object takes them.
 */
#include "tests/framework/app/ui/UiTestSupport.h"
#include "framework/app/ui/UIButton.h"

#include <gmock/gmock.h>

using namespace uitest;

namespace {

class UIPanelBaseTest : public UiFixture {};

TEST_F(UIPanelBaseTest, ADefaultPanelGetsABlackMaskAsFirstChildAndATapOnItHidesThePanel) {
    engine::Ref<UIBase> panel = mgr->ShowPanel("PanelA");
    engine::Ref<engine::Transform> first = panel->GetTransform().Child(0);
    ASSERT_EQ(first->Owner().Name(), "Mask");
    engine::Ref<engine::Image> mask = first->Owner().GetComponent<engine::Image>();
    EXPECT_EQ(mask->color, engine::Color(0, 0, 0, 0.25f));
    EXPECT_EQ(first->Owner().Layer(), mgr->layer());
    // a corner of the screen: the mask lies there, the panel's body does not
    Events().Tap({20, 20});
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_EQ(panel->uiState(), UIBase::UIState::Hide);
}

TEST_F(UIPanelBaseTest, AMaskThatDoesNotHideSwallowsTapsMeantForWhatLiesBehind) {
    engine::Ref<UIBase> behind = mgr->ShowPanel("PanelA");
    engine::Ref<UIButton> button = behind->Owner().GetTransform().Find("Body/Btn")->Owner().GetComponent<UIButton>();
    int taps = 0;
    button->AddClick([&] { ++taps; });
    engine::Ref<UIBase> solid = mgr->ShowPanel("Solid");
    // The tap is aimed at the button of PanelA, but the mask of Solid covers it. Once Solid is
    // hidden, the same tap reaches the button and taps becomes 1.
    engine::Ref<engine::SceneObject> hit = Tap("PanelRoot/PanelA(Clone)/Body/Btn");
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(hit->Name(), "Mask");
    EXPECT_TRUE(solid->Owner().ActiveSelf());
    mgr->HidePanel("Solid");
    Tap("PanelRoot/PanelA(Clone)/Body/Btn");
    EXPECT_EQ(taps, 1);
}

TEST_F(UIPanelBaseTest, TheCloseButtonHidesAPanelWithAMaskAndNothingWithoutOne) {
    engine::Ref<UIBase> closable = mgr->ShowPanel("Closable");
    Tap("PanelRoot/Closable(Clone)/Close");
    EXPECT_FALSE(closable->Owner().ActiveSelf());

    // Plain has a Close object too, yet the wiring comes with the mask, so tapping it changes
    // nothing.
    engine::Ref<UIBase> plain = mgr->ShowPanel("Plain");
    EXPECT_FALSE(plain->GetTransform().Find("Mask"));
    Tap("PanelRoot/Plain(Clone)/Close");
    EXPECT_TRUE(plain->Owner().ActiveSelf()) << "without a mask the button is not wired";
}

}  // namespace
