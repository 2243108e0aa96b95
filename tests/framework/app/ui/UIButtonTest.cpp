/*
 * Checks what one click sets off: the ON_CLICK event to the listeners, then the button's own
 * callback, then the hook with the button's style. The fixture installs a hook and a listener that
 * write to seen, so the order of the steps can be compared as a list of strings. Tests either tap
 * through the event system or call EnumTouch() or Press() on the button. Init and On change state
 * shared by all buttons, so the destructor has to undo them.
 */
#include "framework/app/ui/UIButton.h"

#include "tests/framework/app/ui/UiTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using namespace uitest;

namespace {

class UIButtonTest : public UiFixture {
protected:
    UIButtonTest() {
        // The 2 is the owner depth, counted in levels below the root, and the 3 is the style of a
        // button whose AddClick names none.
        UIButton::Init(
            engine::Ref<engine::Transform>(*mgr->root()), 2, 3,
            UIButton::BtnClickHook([this](UIButton&, int style) { seen.push_back(fmt::format("hook {}", style)); }));
        UIButton::On(listener);
    }
    // The hook and the listener both capture this. The destructor body runs before the members are
    // destroyed, so both are gone before seen and lastOwner are.
    ~UIButtonTest() override {
        UIButton::Off(listener);
        UIButton::Init({}, 0, 0, {});
    }

    // An empty parent leaves the button at the top of its own hierarchy, which the owner tests
    // need.
    UIButton& NewButton(const std::string& name, const engine::Ref<engine::Transform>& parent) {
        engine::Ref<engine::SceneObject> go = engine::SceneObject::CreateWith<engine::RectTransform>(name, parent);
        return *go->AddComponent<UIButton>();
    }

    std::vector<std::string> seen;
    engine::Ref<engine::SceneObject> lastOwner;
    // Initialized with the members, hence ready when the constructor body registers it. The same
    // handler is kept so that Off can take it out again.
    UIButton::TapHandler listener{[this](const UIButton::Event& e) {
        lastOwner = e.uiOwner;
        seen.push_back("ON_CLICK " + e.btn->Owner().Name());
    }};
};

TEST_F(UIButtonTest, ATapEmitsOnClickWithItsOwnerThenRunsTheCallbackThenTheHook) {
    engine::Ref<UIBase> panel = mgr->ShowPanel("PanelA");  // its template has Body/Btn
    UIButton& button = *panel->Owner().GetTransform().Find("Body/Btn")->Owner().GetComponent<UIButton>();
    button.AddClick([&] { seen.push_back("callback"); });
    EXPECT_EQ(button.style(), 3) << "the default style";
    Tap("PanelRoot/PanelA(Clone)/Body/Btn");
    EXPECT_THAT(seen, ElementsAre("ON_CLICK Btn", "callback", "hook 3"));
    EXPECT_EQ(lastOwner, engine::Ref<engine::SceneObject>(panel->Owner())) << "the screen two levels below the root";
}

TEST_F(UIButtonTest, AFailingListenerIsContainedAndTheCallbackAndHookStillRun) {
    UIButton::TapHandler failing([](const UIButton::Event&) { throw engine::Usage("listener broke"); });
    UIButton::On(failing);
    UIButton& button = NewButton("B", engine::Ref<engine::Transform>(*mgr->panelRoot()));
    button.AddClick([&] { seen.push_back("callback"); }, 5);
    button.EnumTouch();
    // The listener list is shared by all buttons, so the throwing handler must come out before
    // another test clicks.
    UIButton::Off(failing);
    EXPECT_THAT(seen, ElementsAre("ON_CLICK B", "callback", "hook 5"));
}

// Owner search with depth 2 below the canvas: the object under PanelRoot, whatever lies between.
TEST_F(UIButtonTest, TheOwnerIsTheAncestorTwoLevelsBelowTheRoot) {
    engine::Ref<engine::Transform> panelRoot(*mgr->panelRoot());
    // Nested sits at PanelRoot/Screen/A/B/C. PanelRoot is level 1 below the root and Screen level
    // 2, so Screen is the owner however deep the button lies. Direct has only level 1 above it and
    // gets none.
    engine::Ref<engine::RectTransform> screen = UIMgr::Tools::AddEmptyChild("Screen(Clone)", panelRoot);
    engine::Ref<engine::RectTransform> deep =
        UIMgr::Tools::AddEmptyChild("C", UIMgr::Tools::AddEmptyChild("B", UIMgr::Tools::AddEmptyChild("A", screen)));
    UIButton& nested = NewButton("Nested", deep);
    UIButton& direct = NewButton("Direct", panelRoot);
    UIButton& loose = NewButton("Loose", {});
    // This hierarchy never meets the root, so its topmost object counts as level 1: Top is 1 and
    // Mid is 2.
    engine::Ref<engine::SceneObject> outsideTop = engine::SceneObject::Create("Top");
    UIButton& outside = NewButton(
        "Outside", UIMgr::Tools::AddEmptyChild("Mid", engine::Ref<engine::Transform>(outsideTop->GetTransform())));
    for (UIButton* b : {&nested, &direct, &loose, &outside}) b->AddClick([] {});
    EXPECT_EQ(nested.TapRecord().uiOwner, engine::Ref<engine::SceneObject>(screen->Owner()));
    EXPECT_FALSE(direct.TapRecord().uiOwner) << "one ancestor below the root";
    EXPECT_FALSE(loose.TapRecord().uiOwner) << "no parent at all";
    EXPECT_EQ(outside.TapRecord().uiOwner->Name(), "Mid") << "counted from the top of its own hierarchy";
}

TEST_F(UIButtonTest, WithDepthZeroAButtonWithoutAncestorsHasNoOwner) {
    // With depth 0 the number of ancestors equals the depth, so a check for too few ancestors
    // alone would not catch this case. The result must still be an empty owner.
    UIButton::Init(engine::Ref<engine::Transform>(*mgr->root()), 0, 3, {});
    UIButton& loose = NewButton("Loose", {});
    loose.AddClick([] {});
    EXPECT_FALSE(loose.TapRecord().uiOwner);
}

TEST_F(UIButtonTest, AGivenOwnerAndCallerAreReportedAsGiven) {
    engine::Ref<engine::SceneObject> hud = engine::SceneObject::Create("UI-Stage");
    UIButton& button = NewButton("Jump", engine::Ref<engine::Transform>(*mgr->panelRoot()));
    // The owner passed here is not even an ancestor of the button. It is reported as it stands,
    // with no search through the parents.
    button.AddClick([] {}, hud, 1, engine::Box(std::string("me")));
    EXPECT_EQ(button.TapRecord().uiOwner, hud);
    EXPECT_EQ(button.TapRecord().caller.As<std::string>(), "me");
    EXPECT_EQ(button.style(), 1);
}

TEST_F(UIButtonTest, ASecondAddClickIsRefusedWithAWarningUntilRemoveClick) {
    UIButton& button = NewButton("B", engine::Ref<engine::Transform>(*mgr->panelRoot()));
    button.AddClick([&] { seen.push_back("first"); }, 1);
    button.AddClick([&] { seen.push_back("second"); }, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[UIButton] not support AddClick over once now."));
    EXPECT_EQ(button.style(), 1);
    button.Press();
    button.RemoveClick(UIButton::Callback([] {}));  // the argument plays no part
    EXPECT_FALSE(button.HasCallback());
    // With no callback a press does nothing at all: the list below has neither an event nor a hook
    // entry for it.
    button.Press();
    button.AddClick([&] { seen.push_back("third"); }, 2);
    button.Press();
    EXPECT_THAT(seen, ElementsAre("ON_CLICK B", "first", "hook 1", "ON_CLICK B", "third", "hook 2"));
}

TEST_F(UIButtonTest, ClosureOneClickRunsOnceThenTheOwnCallbackIsBack) {
    struct Case {
        bool isQuiteOrg;
        std::vector<std::string> expected;
    };
    // The first touch runs X, followed by C only when isQuiteOrg is false. The second touch runs C
    // alone in both cases, since X is spent.
    const Case cases[] = {
        {false, {"X", "C", "C"}},
        {true, {"X", "C"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        UIButton& button = NewButton("B", engine::Ref<engine::Transform>(*mgr->panelRoot()));
        button.AddClick([&] { calls.push_back("C"); });
        button.ClosureOneClick([&] { calls.push_back("X"); }, c.isQuiteOrg);
        button.EnumTouch();
        button.EnumTouch();
        EXPECT_EQ(calls, c.expected) << "isQuiteOrg " << c.isQuiteOrg;
    }
}

TEST_F(UIButtonTest, ACallbackOfADestroyedPanelIsRefusedNotCalled) {
    engine::Ref<UIBase> panel = mgr->ShowPanel("PanelA");
    engine::Ref<UIButton> button = panel->Owner().GetTransform().Find("Body/Btn")->Owner().GetComponent<UIButton>();
    button->AddClick(UIButton::Callback(*panel, [&] { seen.push_back("panel callback"); }));
    // Only the panel component is destroyed, so the button on the child object stays alive and can
    // still be touched. The callback is tied to the panel, and the touch throws after ON_CLICK has
    // gone out but before the hook.
    engine::Destroy(engine::Ref<engine::Component>(panel));
    StepFrames(1);
    EXPECT_THROW(button->EnumTouch(), engine::MissingObject);
    EXPECT_THAT(seen, ElementsAre("ON_CLICK Btn"));
}

TEST_F(UIButtonTest, ARedPointButtonHidesItsDotWhenItWakesAndFollowsItsHandlers) {
    engine::Ref<engine::SceneObject> go = engine::SceneObject::CreateWith<engine::RectTransform>("Red");
    // The object is inactive while the component is added, so that redPoint can be set before the
    // button wakes and hides it.
    go->SetActive(false);
    engine::Ref<RedPointBtn> button = go->AddComponent<RedPointBtn>();
    button->redPoint = engine::Ref<engine::SceneObject>(
        UIMgr::Tools::AddEmptyChild("Dot", engine::Ref<engine::Transform>(go->GetTransform()))->Owner());
    go->SetActive(true);
    EXPECT_FALSE(button->redPoint->ActiveSelf());
    button->On_RedPoint_IsOn_VC(true, false);
    EXPECT_TRUE(button->redPoint->ActiveSelf());
    button->On_RedPoint_IsOff_VC(true, false);
    EXPECT_FALSE(button->redPoint->ActiveSelf());
}

}  // namespace
