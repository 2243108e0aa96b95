/*
 * Checks the manager's own structure: the canvas with its roots, the input block, the place of
 * common screens, the depth order on a camera canvas and the conversion of world points. The first
 * tests use the flat canvas, while UIMgr3DTest builds the camera one. Most checks read the scene
 * objects directly after a manager call, because parent, sibling order and local depth decide what
 * covers what.
 */
#include "tests/framework/app/ui/UiTestSupport.h"
#include "framework/app/ui/UIButton.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using namespace uitest;

namespace {

class UIMgrTest : public UiFixture {};

// Lists the children in sibling order. Later siblings lie on top, so the order expected below puts
// InputBlock over pages and panels but under the common panels.
std::vector<std::string> ChildNames(const engine::Transform& t) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < t.ChildCount(); ++i) names.push_back(t.Child(i)->Owner().Name());
    return names;
}

TEST_F(UIMgrTest, InitBuildsTheCanvasWithFourRootsAndTheBlockOff) {
    EXPECT_EQ(mgr->canvas()->Owner().Name(), "Canvas2D_1334x750");
    EXPECT_FALSE(mgr->is3D());
    EXPECT_THAT(ChildNames(*mgr->root()), ElementsAre("PageRoot", "PanelRoot", "InputBlock", "CommonRoot"));
    EXPECT_FALSE(mgr->inputBlock->ActiveSelf());
    EXPECT_TRUE(mgr->inputBlock->GetTransform().Find("Sign"));
    EXPECT_EQ(mgr->canvas()->Owner().Layer(), engine::SceneObject::NameToLayer("UI"));
    EXPECT_EQ(mgr->pageRoot()->Owner().Layer(), mgr->layer());
    EXPECT_TRUE(engine::SceneObject::Find("App_ddol/EventSystem"));
}

TEST_F(UIMgrTest, TheInputBlockIsOneUncountedSwitchThatCommonPanelsLieAbove) {
    // The switch keeps no count and does not match the names: two ons from a and b are ended by
    // one off from c.
    mgr->SetInputBlock(true, "a");
    mgr->SetInputBlock(true, "b");
    mgr->SetInputBlock(false, "c");
    EXPECT_FALSE(mgr->inputBlock->ActiveSelf()) << "one off lifts any number of ons";

    engine::Ref<UIBase> panel = mgr->ShowPanel("PanelA");
    engine::Ref<UIButton> button = panel->Owner().GetTransform().Find("Body/Btn")->Owner().GetComponent<UIButton>();
    int taps = 0;
    button->AddClick([&] { ++taps; });
    mgr->SetInputBlock(true, "");
    // The tap is aimed at the button's place but the block above takes it.
    EXPECT_EQ(Tap("PanelRoot/PanelA(Clone)/Body/Btn")->Name(), "InputBlock");
    EXPECT_EQ(taps, 0);
    // The argument tells whether screens under CommonRoot count too. None is shown here, so both
    // calls give 1, and the block itself is not counted.
    EXPECT_EQ(mgr->GetActivePanelCount(false), 1);
    EXPECT_EQ(mgr->GetActivePanelCount(true), 1);
}

TEST_F(UIMgrTest, AScreenMadeByTheCommonSwitchStaysUnderCommonRootAndHidePanelHidesIt) {
    // Any screen shown first through the common switch lives under CommonRoot from then on.
    auto& cfgs = *mgr->commonSW->cfgs;
    // The common switch can make PanelB because its table holds that name as well.
    ASSERT_TRUE(cfgs.count("PanelB"));
    UISwitchEvent e;
    e.showUiName = "PanelB";
    engine::Ref<UIBase> shownAsCommon = mgr->commonSW->ShowUI(e);
    EXPECT_EQ(shownAsCommon->GetTransform().Parent(), engine::Ref<engine::Transform>(*mgr->commonRoot()));
    EXPECT_EQ(mgr->GetActivePanelCount(false), 0);
    EXPECT_EQ(mgr->GetActivePanelCount(true), 1);
    // The screen already exists, so it is shown again without being moved to PanelRoot.
    mgr->ShowPanel("PanelB");  // the same instance, where it lives
    EXPECT_EQ(shownAsCommon->GetTransform().Parent(), engine::Ref<engine::Transform>(*mgr->commonRoot()));
    mgr->HidePanel("PanelB");
    EXPECT_FALSE(shownAsCommon->Owner().ActiveSelf());
}

class UIMgr3DTest : public UiFixture {
protected:
    // The single argument true asks for the camera canvas, which the tests confirm through is3D().
    UIMgr3DTest() : UiFixture(true) {}
};

TEST_F(UIMgr3DTest, ACameraCanvasSortsShownScreensByDepthBeforeOtherListenersRun) {
    EXPECT_TRUE(mgr->is3D());
    EXPECT_EQ(mgr->canvas()->Owner().Name(), "Canvas3D_1334x750");
    ASSERT_TRUE(mgr->camera());
    EXPECT_EQ(mgr->camera()->Owner().Name(), "UICamera");
    EXPECT_EQ(mgr->camera()->GetTransform().LocalPosition(), engine::Vector3(0, 100, 0));
    EXPECT_EQ(mgr->camera()->cullingMask, 1 << mgr->layer());

    // Starts at a depth that no sorted screen has, and then holds the depth seen at the latest
    // show.
    float depthSeenByListener = -1;
    mgr->On(UIMgr::Event::UI_SHOW, UIMgr::Handler([&](const UISwitchEvent& e) {
                depthSeenByListener = e.showUi->GetTransform().LocalPosition().z;
            }));
    engine::Ref<UIBase> page = mgr->NavigateTo("PageA");
    engine::Ref<UIBase> early = mgr->ShowPanel("PanelA");
    engine::Ref<UIBase> late = mgr->ShowPanel("PanelB");
    // Depth grows by 1000 for each shown screen from front to back: PanelC under CommonRoot gets
    // 0, PanelB 1000, PanelA 2000 and the page 3000. Hiding PanelB closes the gap, and PanelA
    // moves up to 1000.
    UISwitchEvent e;
    e.showUiName = "PanelC";
    engine::Ref<UIBase> common = mgr->commonSW->ShowUI(e);  // stands for the toast
    EXPECT_EQ(depthSeenByListener, 0) << "the sort ran first";
    EXPECT_EQ(common->GetTransform().LocalPosition().z, 0);
    EXPECT_EQ(late->GetTransform().LocalPosition().z, 1000);
    EXPECT_EQ(early->GetTransform().LocalPosition().z, 2000);
    EXPECT_EQ(page->GetTransform().LocalPosition().z, 3000);
    mgr->HidePanel("PanelB");
    EXPECT_EQ(early->GetTransform().LocalPosition().z, 1000) << "resorted after the hide";
}

}  // namespace

namespace {

TEST_F(UIMgr3DTest, World2ScreenTurnsAPointTheMainCameraSeesIntoALocalPointOfTheRoot) {
    EXPECT_EQ(mgr->World2Screen({1, 2, 3}), engine::Vector3(0, 0, 0)) << "no main camera";
    engine::Ref<engine::SceneObject> eye = engine::SceneObject::Create("Main Camera");
    // From here the camera looks along the z axis at the origin, so the origin must land in the
    // middle of the root, at local 0, 0.
    eye->GetTransform().Position({0, 0, -10});
    eye->AddComponent<engine::Camera>();
    StepFrames(1);  // the canvas laid out over the camera's view
    engine::Vector3 centre = mgr->World2Screen({0, 0, 0});
    EXPECT_NEAR(centre.x, 0, 0.5);
    EXPECT_NEAR(centre.y, 0, 0.5);
    EXPECT_EQ(centre.z, 0);
    EXPECT_GT(mgr->World2Screen({2, 0, 0}).x, 10) << "to the right of the centre";
}

}  // namespace
