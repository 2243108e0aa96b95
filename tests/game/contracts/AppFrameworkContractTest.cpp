// What the game relies on of the application framework: the application root and its start-up, scene loads, the
// UI manager's navigation, panels and their events, buttons, the common panels, the platform front with the
// dialog ad controller, the Android callback receiver, drag input fan-out and the tutorial widgets. Each test pins
// the observable behaviour that game code builds on; the framework's own tests go into the details.

#include "tests/game/support/CountingVibrateCtrler.h"
#include "tests/support/EngineFixture.h"
#include "framework/app/facade/DateCtrler.h"
#include "framework/app/facade/FrameworkFacade.h"
#include "framework/app/input/IInputListener.h"
#include "framework/app/input/InputListener.h"
#include "framework/app/input/UIDragInputter.h"
#include "framework/app/platform/ADTypes.h"
#include "framework/app/platform/CallBackListenerBase.h"
#include "framework/app/platform/FakeADCtrler.h"
#include "framework/app/platform/IVibrateCtrler.h"
#include "framework/app/platform/PlatformTools.h"
#include "framework/app/ui/ChoosePanel.h"
#include "framework/app/ui/NotifyPanel.h"
#include "framework/app/ui/RegisterAppUiTypes.h"
#include "framework/app/ui/ToasePanel.h"
#include "framework/app/ui/UIBase.h"
#include "framework/app/ui/UIButton.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/app/ui/UIMgrTools.h"
#include "framework/app/ui/UIPanelBase.h"
#include "framework/app/widgets/Finger.h"
#include "framework/app/widgets/GuideHelper.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "framework/core/util/Util.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScreen.h"

#include <boost/describe.hpp>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace contracts_app {

// One list takes both the screens' own steps and the manager's UI_SHOW and UI_HIDE events, so a
// single ElementsAre can check how the two interleave. Being static it outlives a test, which is
// why the fixture clears it when it is built.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A screen that notes the steps the game's screens override.
template <class Base>
class Noting : public Base {
protected:
    // The prefix is the configured screen name and not the class name, so ContractHome and
    // ContractShop, both of class ContractPage, stay apart in the journal. The base is a template
    // parameter, hence this-> to find uiName.
    void Note(const std::string& what) { Journal().push_back(this->uiName() + "." + what); }
    void OnInit() override { Note("OnInit"); }
    void OnShow(const UISwitchEvent& e) override {
        // TryAs gives a pointer, null when the event carries no string. A screen shown with
        // std::string("a") notes "OnShow a", and one shown without data notes "OnShow none".
        const std::string* text = e.data.template TryAs<std::string>();
        Note("OnShow " + (text ? *text : std::string("none")));
    }
    void OnHide(const UISwitchEvent&) override { Note("OnHide"); }
    void OnDelete() override { Note("OnDelete"); }
};

// Adds nothing to the noting base but a type of its own, which the registry can make by name.
// Several configured screens share this one class and differ only by name and template.
class ContractPage : public Noting<UIPageBase> {
public:
    BOOST_DESCRIBE_CLASS(ContractPage, (UIPageBase), (), (), ())
};
class ContractPanel : public Noting<UIPanelBase> {
public:
    // Notes first and then lets the base hide the panel, so "HideSelf" stands before "OnHide" in
    // the journal. A hide that goes through HidePanel directly leaves no such entry, which is how
    // a test tells the two routes apart.
    void HideSelf() override {
        Note("HideSelf");
        UIPanelBase::HideSelf();
    }
    BOOST_DESCRIBE_CLASS(ContractPanel, (UIPanelBase), (), (), ())
};
class ContractDoomed : public Noting<UIPanelBase> {
public:
    // Makes a hide also delete the screen: after OnHide and UI_HIDE comes OnDelete, and GetPage
    // then finds nothing. The spelling is that of the virtual it overrides and has to stay the
    // same.
    bool destoryOnHide() const override { return true; }
    BOOST_DESCRIBE_CLASS(ContractDoomed, (UIPanelBase), (), (), ())
};

// Screen names as the game's UIName gives them.
enum class ContractUI : int {
    // The enumerator names must equal the names the fixture enters in the config map, as a screen
    // is asked for by enumerator and found by that name. ContractLost has no enumerator and is
    // therefore requested by string.
    ContractHome = 0,
    ContractShop = 1,
    ContractPanel = 2,
    ContractOther = 3,
    ContractDoomed = 4
};
// Makes the enumerator names available at run time. An enumerator added above has to be listed
// here too, or its name cannot be looked up.
BOOST_DESCRIBE_ENUM(ContractUI, ContractHome, ContractShop, ContractPanel, ContractOther, ContractDoomed)

namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using ::testing::ElementsAre;

// Goes one level up from the default resource root and down into the tests' own folder, so the
// templates are found wherever the tree is checked out, as long as that layout holds.
std::filesystem::path AppContractAssets() {
    return engine::Resources::DefaultRoot().parent_path() / "tests/game/contracts/assets";
}

// Registers each screen class twice over: under a string name, which the fixture's configs look up
// with Find, and as a behaviour type, so it can live on a scene object. It runs for each
// UiContract test against the global registry, so repeating it has to stay harmless.
void RegisterAppContractTypes() {
    engine::ClassRegistry& r = engine::ClassRegistry::Global();
    RegisterAppUiTypes(r);
    r.Add<ContractPage>("Contract.Page");
    r.Add<ContractPanel>("Contract.Panel");
    r.Add<ContractDoomed>("Contract.Doomed");
    engine::RegisterBehaviour<ContractPage>();
    engine::RegisterBehaviour<ContractPanel>();
    engine::RegisterBehaviour<ContractDoomed>();
}

// Turns a show event into one journal line, such as "UI_SHOW ContractHome on last". The state is
// read while the event is being sent, so the line proves that the screen was already switched on
// and moved to the end of its siblings when listeners ran.
std::string ShowState(const UISwitchEvent& e) {
    engine::Transform& t = e.showUi->GetTransform();
    // The last sibling is the one drawn on top. A screen without a parent counts as not last, and
    // the parent test comes first so that Parent() is not followed when empty.
    const bool last = t.Parent() && t.Parent()->Child(t.Parent()->ChildCount() - 1) == Ref<engine::Transform>(t);
    return fmt::format("UI_SHOW {} {} {}", e.showUiName, e.showUi->Owner().ActiveSelf() ? "on" : "off",
                       last ? "last" : "not-last");
}

// A 3D UI manager, as the application root builds it, over the contract templates on a 1334 x 750 screen.
class UiContract : public engine::testing::EngineFixture {
protected:
    // The order matters: the asset root is set before any template can be loaded, and the classes
    // are registered before add looks them up with Find. The two journal listeners are attached
    // right after Init, so they see the first show of every test.
    UiContract() {
        engine::Resources::Root(AppContractAssets());
        RegisterAppContractTypes();
        Journal().clear();
        auto cfgs = std::make_shared<UIMgr::CreateConfigs>();
        // The map key and the config's own name are the same string. The path is only the folder,
        // with the screen name completing it, so two screens of one class still load different
        // templates.
        const auto add = [&](const std::string& name, const char* cls, const char* path) {
            auto c = std::make_shared<UIMgr::CreateConfig>();
            c->type = engine::ClassRegistry::Global().Find(cls);
            c->name = name;
            c->path = path;
            (*cfgs)[name] = c;
        };
        add("ContractHome", "Contract.Page", "Prefab/UI/Page/");
        add("ContractShop", "Contract.Page", "Prefab/UI/Page/");
        add("ContractLost", "Contract.Page", "Prefab/UI/Page/");  // no template
        add("ContractPanel", "Contract.Panel", "Prefab/UI/Panel/");
        add("ContractOther", "Contract.Panel", "Prefab/UI/Panel/");
        add("ContractDoomed", "Contract.Doomed", "Prefab/UI/Panel/");
        app = SceneObject::Create("Orvane_ddol");
        mgr = app->AddComponent<UIMgr>();
        UIMgr::Config cfg;
        // The manager's UI tree hangs under the same object that carries the manager, as it does
        // under the application root.
        cfg.root = Ref<engine::Transform>(app->GetTransform());
        cfg.is3D = true;
        cfg.width = 1334;
        cfg.height = 750;
        cfg.createCfgs = cfgs;
        mgr->Init(cfg);
        mgr->Listen(true, UIMgr::Event::UI_SHOW,
                    UIMgr::Handler([](const UISwitchEvent& e) { Journal().push_back(ShowState(e)); }));
        // The liveness of the screen is taken first, and Owner() is touched only when it holds, so
        // a screen already destroyed is written as "off gone" instead of being dereferenced. The
        // expected "off alive" therefore shows that UI_HIDE goes out after the switch-off but
        // before any deletion.
        mgr->Listen(true, UIMgr::Event::UI_HIDE, UIMgr::Handler([](const UISwitchEvent& e) {
                        const bool alive = static_cast<bool>(e.hideUi);
                        Journal().push_back(fmt::format("UI_HIDE {} {} {}", e.hideUiName,
                                                        alive && e.hideUi->Owner().ActiveSelf() ? "on" : "off",
                                                        alive ? "alive" : "gone"));
                    }));
    }
    // The button hook and the resource root are global. A test's hook captures that test's locals
    // by reference, so it is replaced by an empty one here before another test can tap a button,
    // and the root goes back to the game's assets.
    ~UiContract() override {
        UIButton::Init({}, 0, 0, {});
        engine::Resources::Root(engine::Resources::DefaultRoot());
    }

    // Returns the entries so far and leaves the journal empty, so each check covers only what
    // happened since the previous call. Called without using the result, it just drops the entries
    // of the set-up steps.
    std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }
    // The path is relative to the screen's own transform, for example "Body/Btn". A missing child
    // gives an empty reference, but the screen itself must not be empty.
    Ref<UIButton> ButtonOf(const Ref<UIBase>& screen, const char* path) {
        Ref<engine::Transform> t = screen->GetTransform().Find(path);
        return t ? t->Owner().GetComponent<UIButton>() : Ref<UIButton>{};
    }
    // Taps at the button's place on the screen and returns whatever object took the tap. That may
    // be something lying over the button, which the input block test relies on.
    Ref<SceneObject> Tap(const Ref<UIButton>& button) {
        return engine::EventSystem::Current()->TapObject(Util::GetFullPath(Ref<SceneObject>(button->Owner())));
    }

    // Being a member, this is set up before the constructor body runs, so the manager is built
    // with the 1334 x 750 screen already in force. It is declared before app and mgr and so is
    // released after them.
    engine::UiScreen::Scope screen{1334, 750};
    Ref<SceneObject> app;
    Ref<UIMgr> mgr;
};

// ==== UI manager ====

TEST_F(UiContract, NavigateToKeepsOneCurrentPageAndReturnsTheCurrentOneWithoutANewShow) {
    EXPECT_FALSE(mgr->GetPage(ContractUI::ContractHome)) << "not built before its first show";
    // The second argument travels in the switch event and reaches OnShow. OnInit runs once, when
    // the screen is built, then OnShow, and only then is UI_SHOW sent to the listeners.
    Ref<UIBase> home = mgr->NavigateTo(ContractUI::ContractHome, std::string("hello"));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->Owner().Name(), "ContractHome(Clone)");
    EXPECT_THAT(TakeJournal(),
                ElementsAre("ContractHome.OnInit", "ContractHome.OnShow hello", "UI_SHOW ContractHome on last"));
    EXPECT_EQ(mgr->GetPage(ContractUI::ContractHome), home);

    // Asking for the current page returns it early: no OnShow, no event. Code that wants to pass
    // new data to a page already open cannot do it this way, whereas ShowPanel does run OnShow
    // again.
    EXPECT_EQ(mgr->NavigateTo(ContractUI::ContractHome), home);
    EXPECT_TRUE(TakeJournal().empty()) << "already current: no new show";

    // The old page is hidden, and its UI_HIDE sent, before the new page is even built. A listener
    // of UI_HIDE must not expect the next page to exist on its first visit.
    Ref<UIBase> shop = mgr->NavigateTo(ContractUI::ContractShop);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("ContractHome.OnHide", "UI_HIDE ContractHome off alive", "ContractShop.OnInit",
                            "ContractShop.OnShow none", "UI_SHOW ContractShop on last"));
    EXPECT_EQ(mgr->curPage(), shop);
    EXPECT_FALSE(home->Owner().ActiveSelf());

    // No OnInit in the journal this time: the hidden page was kept and is the same object. Its
    // OnShow gets "none", so the "hello" of the first visit is not remembered.
    EXPECT_EQ(mgr->NavigateTo(ContractUI::ContractHome), home);
    EXPECT_THAT(TakeJournal(), ElementsAre("ContractShop.OnHide", "UI_HIDE ContractShop off alive",
                                           "ContractHome.OnShow none", "UI_SHOW ContractHome on last"))
        << "made once, shown again";

    EXPECT_FALSE(mgr->NavigateTo("ContractLost")) << "none when it cannot be made";
}

// Panels, unlike pages, stack: showing one leaves the others open. The test follows the active
// count from 2 to 1 to 0 while panels are hidden through the manager and behind its back.
TEST_F(UiContract, PanelsShowAgainWhenShownHideOnlyWhenShownAndAnnounceBothInOrder) {
    Ref<UIBase> panel = mgr->ShowPanel(ContractUI::ContractPanel, std::string("a"));
    Ref<UIBase> other = mgr->ShowPanel(ContractUI::ContractOther);
    ASSERT_TRUE(panel && other);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("ContractPanel.OnInit", "ContractPanel.OnShow a", "UI_SHOW ContractPanel on last",
                            "ContractOther.OnInit", "ContractOther.OnShow none", "UI_SHOW ContractOther on last"));
    EXPECT_EQ(mgr->GetActivePanelCount(false), 2);
    EXPECT_EQ(mgr->GetPage(ContractUI::ContractPanel), panel) << "GetPage finds a screen of any kind";

    EXPECT_EQ(mgr->ShowPanel(ContractUI::ContractPanel, std::string("b")), panel);
    EXPECT_THAT(TakeJournal(), ElementsAre("ContractPanel.OnShow b", "UI_SHOW ContractPanel on last"))
        << "shown again: last among its siblings, OnShow with the new data, UI_SHOW again";

    mgr->HidePanel(ContractUI::ContractPanel);
    EXPECT_THAT(TakeJournal(), ElementsAre("ContractPanel.OnHide", "UI_HIDE ContractPanel off alive"));
    // A second hide of the same panel must not run OnHide or send UI_HIDE again, so callers may
    // hide without checking first.
    mgr->HidePanel(ContractUI::ContractPanel);
    EXPECT_TRUE(TakeJournal().empty()) << "a panel that is not shown is left alone";
    EXPECT_EQ(mgr->GetActivePanelCount(false), 1);

    // Switching the object off directly goes round the manager, so there is no OnHide and no
    // UI_HIDE, yet the count still drops to 0: it follows the active state of the objects and not
    // a tally of shows and hides.
    other->Owner().SetActive(false);
    EXPECT_TRUE(TakeJournal().empty()) << "switching itself off announces nothing";
    EXPECT_EQ(mgr->GetActivePanelCount(false), 0);
    EXPECT_EQ(mgr->ShowPanel(ContractUI::ContractOther), other);
    EXPECT_THAT(TakeJournal(), ElementsAre("ContractOther.OnShow none", "UI_SHOW ContractOther on last"))
        << "a panel that switched itself off is switched on again";
    other->Owner().SetActive(false);

    mgr->ShowPanel(ContractUI::ContractDoomed);
    // This reference is held on purpose across the hide, to see later that the object itself goes
    // away and not just the manager's entry for it.
    Ref<UIBase> doomed = mgr->GetPage(ContractUI::ContractDoomed);
    TakeJournal();
    mgr->HidePanel(ContractUI::ContractDoomed);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("ContractDoomed.OnHide", "UI_HIDE ContractDoomed off alive", "ContractDoomed.OnDelete"))
        << "UI_HIDE comes before a destroy-on-hide screen is deleted";
    // The manager forgets the screen at once, while the object is given one frame to be destroyed
    // before the held reference is expected to be empty.
    EXPECT_FALSE(mgr->GetPage(ContractUI::ContractDoomed));
    StepFrames(1);
    EXPECT_FALSE(doomed);
}

// One listener that throws must not stop the rest or escape to the caller: ShowPanel still returns
// its panel and the listener added after it still counts 1. The failure leaves two log lines, an
// error naming the event and the exception's own text.
TEST_F(UiContract, AFailingSwitchListenerIsLoggedAndTheNextOneRuns) {
    int later = 0;
    mgr->On(UIMgr::Event::UI_SHOW,
            UIMgr::Handler([](const UISwitchEvent&) { throw std::runtime_error("listener broke"); }));
    mgr->On(UIMgr::Event::UI_SHOW, UIMgr::Handler([&](const UISwitchEvent&) { ++later; }));
    EXPECT_TRUE(mgr->ShowPanel(ContractUI::ContractOther));
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[EventCenter] Emit error with name : UI_SHOW"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener broke"));
}

// Both ways for a player to close a panel, a tap on the dimmed surroundings and a tap on the close
// button, must go through the virtual HideSelf, since game panels override it to act before they
// close. The journal proves it by starting with "ContractPanel.HideSelf" each time.
TEST_F(UiContract, TheMaskAndTheCloseButtonHideThePanelThroughTheOverridableHideSelf) {
    Ref<UIBase> panel = mgr->ShowPanel(ContractUI::ContractPanel);
    Ref<engine::Transform> mask = panel->GetTransform().Find("Mask");
    ASSERT_TRUE(mask) << "built before the panel's init";
    Ref<engine::Image> dim = mask->Owner().GetComponent<engine::Image>();
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->color, engine::Color(0, 0, 0, 0.25f)) << "black at the default mask alpha";
    TakeJournal();
    engine::EventSystem::Current()->Tap(engine::Vector2{10, 10});  // a corner: only the mask lies there
    EXPECT_THAT(TakeJournal(),
                ElementsAre("ContractPanel.HideSelf", "ContractPanel.OnHide", "UI_HIDE ContractPanel off alive"));

    // Shows the same panel object again, so the reference taken above still serves to find its
    // close button.
    mgr->ShowPanel(ContractUI::ContractPanel);
    TakeJournal();
    Tap(ButtonOf(panel, "Close"));
    EXPECT_THAT(TakeJournal(),
                ElementsAre("ContractPanel.HideSelf", "ContractPanel.OnHide", "UI_HIDE ContractPanel off alive"));
}

// The text given with each call plays no part in the state: two ons under different names are
// lifted by one off under a third. Two overlapping users of the block must therefore settle
// between themselves who lifts it last.
TEST_F(UiContract, TheInputBlockIsOneSwitchThatCountsNothing) {
    Ref<UIButton> button = ButtonOf(mgr->ShowPanel(ContractUI::ContractOther), "Body/Btn");
    int taps = 0;
    button->AddClick([&] { ++taps; });
    mgr->SetInputBlock(true, "ad");
    mgr->SetInputBlock(true, "guide");
    EXPECT_TRUE(mgr->inputBlock->ActiveSelf());
    // The tap is aimed at the button but the block, lying on top, takes it. Checking the returned
    // object shows that the tap was caught and did not merely miss.
    EXPECT_EQ(Tap(button), mgr->inputBlock);
    EXPECT_EQ(taps, 0);
    mgr->SetInputBlock(false, "other");
    EXPECT_FALSE(mgr->inputBlock->ActiveSelf()) << "one off lifts any number of ons";
    Tap(button);
    EXPECT_EQ(taps, 1);
}

TEST_F(UiContract, ToolsMakeFullChildrenAndPutTreesOnTheUiLayer) {
    // Anchors from (0,0) to (1,1) with a size delta of zero make the child cover its parent
    // exactly and follow it when it is resized.
    Ref<engine::RectTransform> made = UIMgr::Tools::AddEmptyFullChild("Overlay", Ref<engine::Transform>(*mgr->root()));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Owner().Name(), "Overlay");
    EXPECT_EQ(made->Parent(), Ref<engine::Transform>(*mgr->root()));
    EXPECT_EQ(made->AnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(made->AnchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(made->SizeDelta(), engine::Vector2(0, 0));
    Ref<engine::CanvasScaler> scaler = mgr->canvas()->GetComponent<engine::CanvasScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1334, 750)) << "the configured width and height";

    Ref<SceneObject> model = SceneObject::Create("Model");
    Ref<SceneObject> part = SceneObject::Create("Part", model->GetTransform());
    // The model is made outside the UI, so neither it nor its part is on the UI layer yet. The
    // call must change the given object as well as what lies below it.
    mgr->SetLayerAllChild(*model);
    EXPECT_EQ(model->Layer(), mgr->layer());
    EXPECT_EQ(part->Layer(), mgr->layer());
    EXPECT_EQ(mgr->layer(), SceneObject::NameToLayer("UI"));
}

// Follows one drag from the event system through the inputter to a subscriber of its listener.
// Press and release arrive as positions, while the moves in between arrive as differences.
TEST_F(UiContract, ADragInputterReportsPressStepsAndReleaseToTheListenersSubscribers) {
    Ref<engine::RectTransform> pad = UIMgr::Tools::AddEmptyFullChild("Pad", Ref<engine::Transform>(*mgr->pageRoot()));
    // The new child is an empty rectangle; the image gives it a graphic for the pointer to hit.
    pad->Owner().AddComponent<engine::Image>();
    Ref<InputModule::UIDragInputter> inputter = pad->Owner().AddComponent<InputModule::UIDragInputter>();
    struct Receiver final : InputModule::IInputListener {
        int downs = 0, ups = 0, moves = 0;
        engine::Vector2 down{}, up{}, moved{};
        void OnInputDown(engine::Vector2 p) override { ++downs, down = p; }
        void OnInputUp(engine::Vector2 p) override { ++ups, up = p; }
        // Adds the steps up, so the check holds however many moves the drag is cut into: their sum
        // has to be (120, -40).
        void OnInputMove(engine::Vector2 d) override { ++moves, moved = moved + d; }
    } receiver;
    inputter->listener().Listen(true, receiver);
    engine::EventSystem::Current()->DragObject(Util::GetFullPath(Ref<SceneObject>(pad->Owner())), {120, -40}, 4);
    EXPECT_EQ(receiver.downs, 1);
    EXPECT_EQ(receiver.ups, 1);
    EXPECT_GE(receiver.moves, 1);
    EXPECT_NEAR(receiver.moved.x, 120, 1e-3) << "the steps are screen-pixel deltas";
    EXPECT_NEAR(receiver.moved.y, -40, 1e-3);
    EXPECT_NEAR(receiver.up.x - receiver.down.x, 120, 1e-3) << "press and release are screen positions";
    // The receiver is a local and the listener holds on to it, so it has to be taken out before
    // the test body ends. This comes after the checks because removing a receiver can itself send
    // it an up.
    inputter->listener().Listen(false, receiver);
}

// ==== buttons ====

TEST_F(UiContract, ATapEmitsOnClickThenRunsTheActionThenTheHookAndASecondAddClickIsRefused) {
    std::vector<std::string> seen;
    // The last number is the style a button passes to the hook when it has none of its own, hence
    // "hook 7" below. The hook captures seen by reference and is cleared by the fixture's
    // destructor.
    UIButton::Init(Ref<engine::Transform>(*mgr->root()), 2, 7, UIButton::BtnClickHook([&](UIButton&, int style) {
                       seen.push_back(fmt::format("hook {}", style));
                   }));
    // Kept in a variable because the same handler has to be handed to Listen again to remove it.
    UIButton::TapHandler onClick([&](const UIButton::Event& e) {
        seen.push_back("ON_CLICK " + (e.uiOwner ? e.uiOwner->Name() : std::string("none")));
    });
    UIButton::Listen(true, onClick);

    Ref<UIBase> panel = mgr->ShowPanel(ContractUI::ContractOther);
    Ref<UIButton> button = ButtonOf(panel, "Body/Btn");
    button->AddClick([&] { seen.push_back("action"); });
    // The second action is dropped with a warning and does not replace the first: the tap below
    // runs "action" and never "second".
    button->AddClick([&] { seen.push_back("second"); });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[UIButton] not support AddClick over once now."));
    Tap(button);
    EXPECT_THAT(seen, ElementsAre("ON_CLICK ContractOther(Clone)", "action", "hook 7"));

    seen.clear();
    // With false, the one-time closure runs ahead of the normal action and for one tap only. Of
    // the two taps, the first gives "once", "action", "hook 7" and the second just "action", "hook
    // 7".
    button->ClosureOneClick([&] { seen.push_back("once"); }, false);
    Tap(button);
    Tap(button);
    EXPECT_THAT(seen, ElementsAre("ON_CLICK ContractOther(Clone)", "once", "action", "hook 7",
                                  "ON_CLICK ContractOther(Clone)", "action", "hook 7"));
    seen.clear();
    // With true, the closure takes the place of the action for that tap. The click event before it
    // and the hook after it still run.
    button->ClosureOneClick([&] { seen.push_back("instead"); }, true);
    Tap(button);
    EXPECT_THAT(seen, ElementsAre("ON_CLICK ContractOther(Clone)", "instead", "hook 7"));

    seen.clear();
    Ref<UIButton> hudButton = ButtonOf(mgr->ShowPanel(ContractUI::ContractPanel), "Body/Btn");
    Ref<SceneObject> hud = SceneObject::Create("UI-Stage");
    // An owner passed to AddClick is what ON_CLICK reports, in place of the screen the button sits
    // on. Without it the event above named "ContractOther(Clone)".
    hudButton->AddClick([&] { seen.push_back("hud"); }, hud);
    Tap(hudButton);
    EXPECT_THAT(seen, ElementsAre("ON_CLICK UI-Stage", "hud", "hook 7"));

    // The listener list belongs to the class and not to a button, so a handler left in it would
    // outlive this test and its captured locals. The last tap also shows that action and hook do
    // not depend on any listener.
    UIButton::Listen(false, onClick);
    seen.clear();
    Tap(hudButton);
    EXPECT_THAT(seen, ElementsAre("hud", "hook 7"));
}

// ==== the application root ====

std::vector<std::string>& RootJournal() {
    // Kept apart from Journal(), as the root's steps and the screens' steps are checked by
    // different fixtures. It is static too and is cleared by RootContract.
    static std::vector<std::string> journal;
    return journal;
}

// A root as the game's GameMgr makes one: the common panels in its registry, its steps noted.
class ContractRoot final : public FrameworkFacade<ContractRoot> {
public:
    // The root's object takes its name from this: "Orvane" becomes "Orvane_ddol".
    std::string projectName() const override { return "Orvane"; }

    using FrameworkFacade::LoadSceneAsync;
    using FrameworkFacade::On_isSound_VC;
    using FrameworkFacade::On_isVibrate_VC;

protected:
    // Writes the object's current name beside the step, so the journal also shows that the object
    // was already renamed when the first step ran.
    void Note(const char* step) { RootJournal().push_back(fmt::format("{} {}", step, Owner().Name())); }
    void InitConfig() override { Note("InitConfig"); }
    void InitData() override { Note("InitData"); }
    void InitRes() override { Note("InitRes"); }
    // Here, as in InitAudio and InitPlatform, the base does real work and must run: it builds the
    // UI manager that the tests reach through ui(). The note comes after it, so an entry means
    // that the step is finished.
    void InitUI() override {
        FrameworkFacade::InitUI();
        Note("InitUI");
    }
    void InitInput() override { Note("InitInput"); }
    void InitAudio() override {
        FrameworkFacade::InitAudio();
        Note("InitAudio");
    }
    void InitCtrlers() override { Note("InitCtrlers"); }
    void StartGameWithEndOfInit() override { Note("StartGameWithEndOfInit"); }
    void InitPlatform() override {
        FrameworkFacade::InitPlatform();
        Note("InitPlatform");
    }
    void Listen(bool isOn) override { Note(isOn ? "Listen(true)" : "Listen(false)"); }
    // Takes the base's map and adds an entry for each class named in CommonUIName, filed under the
    // class name. Without these entries the toast, choice, notice and fade panels could not be
    // made. The classes are looked up in the global registry, so they must be registered before
    // the first Instance().
    std::shared_ptr<UIMgr::CreateConfigs> Init_GetUIConfig() override {
        auto dict = FrameworkFacade::Init_GetUIConfig();
        GetUITypeWithEnum<UIMgr::CommonUIName>(
            engine::ClassRegistry::Global(), "",
            [&](const engine::ClassEntry* type) { CollotUIDict(*dict, "Prefab/UI/Common/", type->Name(), type); });
        return dict;
    }
};

class Progress final : public ContractRoot::ILoadingProgress {
public:
    std::vector<float> seen;
    // Keeps every value instead of the latest, so that the order of the reports can be checked and
    // not just the end.
    void SetProgress(float p) override { seen.push_back(p); }
};

class RootContract : public engine::testing::EngineFixture {
protected:
    RootContract() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterAppUiTypes(engine::ClassRegistry::Global());
        RootJournal().clear();
        // Every scene load succeeds and leaves the scene empty, so tests can load scenes by name
        // without scene files.
        GetEngine().Scenes().Source([](engine::Scene&) { return true; });
    }
    // PlatformTools keeps its controllers in static state. The ad controller that the root
    // installs works over this test's UI manager, so it has to be let go before the next test
    // builds another.
    ~RootContract() override {
        PlatformTools::InitAD(nullptr);
        PlatformTools::InitVibrate(nullptr);
        PlatformTools::isVibrate = false;
    }

    Ref<UIBase> Common(UIMgr::CommonUIName name) { return ContractRoot::Instance()->ui()->GetPage(name); }
    // A panel that was never built gives an empty reference and counts as not shown. Asking goes
    // through Instance(), which builds the root if there is none yet.
    bool Shown(UIMgr::CommonUIName name) {
        Ref<UIBase> ui = Common(name);
        return ui && ui->Owner().ActiveInHierarchy();
    }
    void TapButton(const Ref<UIButton>& button) {
        // A failed assertion here leaves only this helper; the calling test goes on and fails at
        // its next check.
        ASSERT_TRUE(button);
        engine::EventSystem::Current()->TapObject(Util::GetFullPath(Ref<SceneObject>(button->Owner())));
    }

    engine::UiScreen::Scope screen{1334, 750};
};

// Covers the whole start-up in one go, since the first Instance() call runs every step before it
// returns. HasInstance must be asked first, as it is the one question that does not create the
// root.
TEST_F(RootContract, TheFirstInstanceMakesAKeptObjectNamedAfterTheProjectThenRunsTheStepsInOrder) {
    EXPECT_FALSE(ContractRoot::HasInstance());
    Ref<ContractRoot> root = ContractRoot::Instance();
    EXPECT_TRUE(ContractRoot::HasInstance());
    EXPECT_EQ(ContractRoot::Instance(), root);
    EXPECT_THAT(RootJournal(), ElementsAre("InitConfig Orvane_ddol", "InitData Orvane_ddol", "InitRes Orvane_ddol",
                                           "InitUI Orvane_ddol", "InitInput Orvane_ddol", "InitAudio Orvane_ddol",
                                           "InitCtrlers Orvane_ddol", "StartGameWithEndOfInit Orvane_ddol",
                                           "InitPlatform Orvane_ddol", "Listen(true) Orvane_ddol"))
        << "named before the first step; each step once";
    EXPECT_EQ(&root->Owner().GetScene(), &GetEngine().Scenes().Persistent());
    ASSERT_TRUE(root->ui());
    EXPECT_EQ(root->ui(), root->ui3d());
    EXPECT_EQ(root->ui()->Owner().Name(), "Orvane_ddol") << "the UI manager sits on the root object";
    EXPECT_TRUE(root->ui()->is3D());
    EXPECT_TRUE(root->audio());
    std::size_t stopwatchLines = 0;
    for (const std::string& t : log.Texts(LogLevel::Info))
        stopwatchLines += t.find("[Stopwatch][Game]") != std::string::npos;
    EXPECT_EQ(stopwatchLines, 1u) << "the total is logged once";

    root->LoadScene("Home");
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "Home");
    EXPECT_TRUE(root) << "kept across scene loads";
    EXPECT_EQ(ContractRoot::Instance(), root);

    // Replaces the scene source with one that throws, to show that LoadScene logs the exception
    // and returns normally.
    GetEngine().Scenes().Source([](engine::Scene&) -> bool { throw std::runtime_error("scene file damaged"); });
    EXPECT_NO_THROW(root->LoadScene("Stage_001"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "scene file damaged")) << "logged and swallowed";
}

TEST_F(RootContract, AnAsyncLoadReportsZeroAtOnceThenProgressThenOneAndThenCompletes) {
    Ref<ContractRoot> root = ContractRoot::Instance();
    Progress lp;
    bool done = false;
    // The coroutine keeps the plain pointer to lp and the closure's references for several frames,
    // so lp and done must live until it has completed.
    root->StartCoroutine(root->LoadSceneAsync("Stage_001", &lp, [&] {
        // A failed assertion here returns from the closure only; done then stays false and the
        // check after the frames reports it.
        ASSERT_FALSE(lp.seen.empty());
        EXPECT_EQ(lp.seen.back(), 1.0f) << "1 comes before onCpl";
        done = true;
    }));
    // The coroutine runs up to its first wait inside StartCoroutine, so two reports exist before
    // any frame has passed.
    ASSERT_EQ(lp.seen.size(), 2u) << "0, then the first progress, inside the starting call";
    EXPECT_EQ(lp.seen.front(), 0.0f);
    EXPECT_FALSE(done);
    StepFrames(10);
    EXPECT_TRUE(done);
    EXPECT_TRUE(std::is_sorted(lp.seen.begin(), lp.seen.end()));
    EXPECT_EQ(lp.seen.back(), 1.0f);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "Stage_001");
    EXPECT_TRUE(root);
}

// The first argument of both calls is the new value and the second the old one. Sound is passed on
// inverted, as mute; vibration decides whether a request reaches the installed controller at all.
TEST_F(RootContract, TheSwitchesReachTheAudioAndThePlatformVibration) {
    Ref<ContractRoot> root = ContractRoot::Instance();
    root->On_isSound_VC(false, true);
    EXPECT_FALSE(root->isSound());
    EXPECT_TRUE(root->audio()->mute());
    root->On_isSound_VC(true, false);
    EXPECT_FALSE(root->audio()->mute());

    auto vibrator = std::make_shared<Orvane::testing::CountingVibrateCtrler>();
    PlatformTools::InitVibrate(vibrator);
    root->On_isVibrate_VC(false, true);
    PlatformTools::VibrateShortHeavy();
    EXPECT_EQ(vibrator->heavy, 0) << "only while the switch is on";
    root->On_isVibrate_VC(true, false);
    EXPECT_TRUE(root->isVibrate());
    PlatformTools::VibrateShortHeavy();
    EXPECT_EQ(vibrator->heavy, 1);
}

// The fade darkens for 0.25 s, hides the panels and calls back while the screen is covered, then
// clears for another 0.25 s. The checks stand at 0.2, 0.3 and 0.6 s, on either side of those two
// moments.
TEST_F(RootContract, FadeHidesThePanelsWhileTheScreenIsCoveredAndThenUncovers) {
    Ref<ContractRoot> root = ContractRoot::Instance();
    Ref<UIBase> wait = root->ui()->ShowPanel(UIMgr::CommonUIName::WaitPanel);
    ASSERT_TRUE(wait);
    // Five seconds outlast the whole fade, so the toast can only vanish if the fade hides it.
    root->ui()->ShowToase("toast", 5);
    // The start values are the failing ones: if the callback never ran, waitShownAtFade would stay
    // true and fadedAt negative.
    bool waitShownAtFade = true;
    double fadedAt = -1;
    const double start = engine::Time::Now();
    root->Fade([&] {
        waitShownAtFade = wait->Owner().ActiveSelf();
        fadedAt = engine::Time::Now() - start;
    });
    EXPECT_TRUE(Shown(UIMgr::CommonUIName::FadePanel));
    AdvanceSeconds(0.2);
    EXPECT_LT(fadedAt, 0);
    AdvanceSeconds(0.1);
    EXPECT_GE(fadedAt, 0.25 - 1e-6) << "the screen darkens over 0.25 s first";
    EXPECT_FALSE(waitShownAtFade) << "every panel is hidden before onFade";
    EXPECT_TRUE(Shown(UIMgr::CommonUIName::ToasePanel)) << "the common panels stay";
    // With false the count leaves out the toast and the fade panel, and with true it includes
    // them.
    EXPECT_EQ(root->ui()->GetActivePanelCount(false), 0);
    EXPECT_EQ(root->ui()->GetActivePanelCount(true), 2) << "the toast and the fade itself";
    AdvanceSeconds(0.3);
    EXPECT_FALSE(Shown(UIMgr::CommonUIName::FadePanel)) << "cleared over the same time, then hidden";
}

// The first toast would end at 1.0 s. The second is shown at 0.6 s and so lasts until 1.6 s: it is
// still there at 1.2 s and gone at 1.7 s. Both use the same panel, so a later toast overwrites an
// earlier one and nothing is queued.
TEST_F(RootContract, AToastHidesAfterItsTimeAndANewOneReplacesTheTextAndRestartsTheTime) {
    Ref<UIMgr> ui = ContractRoot::Instance()->ui();
    ui->ShowToase("第一", 1);
    Ref<ToasePanel> toast = engine::RefCast<ToasePanel>(Common(UIMgr::CommonUIName::ToasePanel));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->msgTxt->text, "第一");
    AdvanceSeconds(0.6);
    ui->ShowToase("第二", 1);
    EXPECT_EQ(toast->msgTxt->text, "第二");
    AdvanceSeconds(0.6);
    EXPECT_TRUE(Shown(UIMgr::CommonUIName::ToasePanel)) << "the time restarted";
    AdvanceSeconds(0.5);
    EXPECT_FALSE(Shown(UIMgr::CommonUIName::ToasePanel));
}

TEST_F(RootContract, AChoiceRunsTheAnswerOfTheTappedButtonAndHidesItself) {
    Ref<UIMgr> ui = ContractRoot::Instance()->ui();
    struct Case {
        bool yes;
        bool withNo;
        std::vector<std::string> seen;
    };
    // The third case taps no without a handler for it: an empty function must be accepted, nothing
    // runs, and the dialog still closes.
    for (const Case& c : {Case{true, true, {"yes"}}, Case{false, true, {"no"}}, Case{false, false, {}}}) {
        SCOPED_TRACE(fmt::format("yes {} withNo {}", c.yes, c.withNo));
        std::vector<std::string> seen;
        ui->ShowChoose(
            "标题", "内容", [&] { seen.push_back("yes"); }, "好", "不要",
            c.withNo ? std::function<void()>([&] { seen.push_back("no"); }) : std::function<void()>{});
        Ref<ChoosePanel> choose = engine::RefCast<ChoosePanel>(Common(UIMgr::CommonUIName::ChoosePanel));
        ASSERT_TRUE(choose);
        EXPECT_EQ(choose->titleTxt->text, "标题");
        EXPECT_EQ(choose->msgTxt->text, "内容");
        EXPECT_EQ(choose->yesBtnTxt->text, "好");
        EXPECT_EQ(choose->noBtnTxt->text, "不要");
        TapButton(c.yes ? choose->yesBtn : choose->noBtn);
        EXPECT_EQ(seen, c.seen);
        EXPECT_FALSE(Shown(UIMgr::CommonUIName::ChoosePanel));
    }
}

// ==== platform front and the dialog ad controller ====

TEST_F(RootContract, WithNoAdControllerAdRequestsDoNothing) {
    // The values the Android side and the game's records exchange.
    EXPECT_EQ(static_cast<int>(ADType::Banner), 0);
    EXPECT_EQ(static_cast<int>(ADType::Video), 1);
    EXPECT_EQ(static_cast<int>(ADType::VideoSkipable), 2);
    EXPECT_EQ(static_cast<int>(ADFailReason::NotReady), 1);
    EXPECT_EQ(static_cast<int>(ADFailReason::NotCpl), 2);
    EXPECT_EQ(static_cast<int>(ADFailReason::Error), 3);

    ContractRoot::Instance();
    // Has to follow Instance(), whose start-up installs the dialog controller; the other way round
    // that controller would still be there.
    PlatformTools::InitAD(nullptr);
    int calls = 0;
    PlatformTools::ShowAd(ADType::Video, "reward", [&](const ADResult&) { ++calls; }, [&] { ++calls; });
    PlatformTools::HideAd(ADType::Banner, "banner");
    // Gives a late answer a few frames to turn up before the count is checked.
    StepFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Shown(UIMgr::CommonUIName::NotifyPanel));
    EXPECT_FALSE(Shown(UIMgr::CommonUIName::ToasePanel));
}

// The dialog controller stands in for real ads: a plain video opens a notice that can only
// succeed, a skippable one opens a choice where no means failure with NotCpl, and a banner is a
// toast with no result. The tests tap these dialogs as a player would.
TEST_F(RootContract, TheBaseRootInstallsTheDialogAdControllerWhoseDialogsAnswerAsTapped) {
    ContractRoot::Instance();  // InitPlatform installs a FakeADCtrler over the UI manager
    std::vector<std::string> seen;
    const auto result = [&](const ADResult& r) {
        seen.push_back(fmt::format("{} {}", r.isSuccess ? "success" : "failure", engine::EnumName(r.failReason)));
    };

    // The last argument runs inside ShowAd, once the dialog is open, while the result waits for
    // the tap. The game may therefore pause itself in the one and resume in the other.
    PlatformTools::ShowAd(ADType::Video, "reward", result, [&] {
        seen.push_back(Shown(UIMgr::CommonUIName::NotifyPanel) ? "shown with the notice open"
                                                               : "shown without a notice");
    });
    EXPECT_THAT(seen, ElementsAre("shown with the notice open")) << "no answer before the tap";
    TapButton(engine::RefCast<NotifyPanel>(Common(UIMgr::CommonUIName::NotifyPanel))->okBtn);
    EXPECT_THAT(seen, ElementsAre("shown with the notice open", "success None"));

    for (bool yes : {true, false}) {
        seen.clear();
        PlatformTools::ShowAd(ADType::VideoSkipable, "reward", result, {});
        Ref<ChoosePanel> choose = engine::RefCast<ChoosePanel>(Common(UIMgr::CommonUIName::ChoosePanel));
        ASSERT_TRUE(choose && choose->Owner().ActiveInHierarchy());
        TapButton(yes ? choose->yesBtn : choose->noBtn);
        EXPECT_THAT(seen, ElementsAre(yes ? "success None" : "failure NotCpl"));
    }

    seen.clear();
    PlatformTools::ShowAd(ADType::Banner, "banner", result, [&] { seen.push_back("banner shown"); });
    EXPECT_TRUE(Shown(UIMgr::CommonUIName::ToasePanel));
    // Lets the first toast run out, so that a toast seen after the next show could only come from
    // that show.
    AdvanceSeconds(1.5);
    PlatformTools::ShowAd(ADType::Banner, "banner", result, {});
    EXPECT_FALSE(Shown(UIMgr::CommonUIName::ToasePanel)) << "a toast at the first show only";
    EXPECT_THAT(seen, ElementsAre("banner shown")) << "a banner never answers";
}

TEST_F(RootContract, TheDayControllerMakesItsPersistedEntriesWhenBuilt) {
    Ref<ContractRoot> root = ContractRoot::Instance();
    DateCtrler dates(*root);
    EXPECT_TRUE(LocalStorageStore().HasKey("DateCtrler.cur_I"));
    // The fallback 99 differs from the expected 0, so a missing key cannot pass for a stored zero.
    EXPECT_EQ(LocalStorageStore().GetInt("DateCtrler.cur_I", 99), 0);
    EXPECT_EQ(dates.dict["sign"], -1);
    EXPECT_EQ(LocalStorageStore().GetInt("DateCtrler.dict_D_sign_I"), -1);
}

// ==== Android callback receiver ====

class ContractReceiver final : public CallBackListenerBase<ContractReceiver> {
public:
    std::string GAME_OBJECT_NAME() const override { return "ContractCallBack"; }
    using CallBackListenerBase::Log;
};

TEST_F(RootContract, ACallbackReceiverIsKeptRenamedAndLogsWithItsTypeName) {
    using namespace std::chrono;
    // The clock is set before Create because the receiver already logs while waking. Lines carry
    // local time: 09:05:07 UTC with an offset of 8 hours reads 17:05:07, with minutes and seconds
    // padded to two digits.
    clock->SetUtc(sys_days{2026y / 12 / 27} + hours(9) + minutes(5) + seconds(7));
    clock->SetUtcOffset(hours(8));
    Ref<ContractReceiver> receiver = ContractReceiver::Create();
    ASSERT_TRUE(receiver);
    EXPECT_EQ(receiver->Owner().Name(), "ContractCallBack");
    EXPECT_EQ(&receiver->Owner().GetScene(), &GetEngine().Scenes().Persistent());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "2026/12/27 17:05:07 [ContractReceiver] - ")) << "the wake line";
    // Drops the wake line, so the next check can ask for exactly one entry.
    log.Clear();
    receiver->Log("granted");
    EXPECT_THAT(log.Texts(LogLevel::Info), ElementsAre("2026/12/27 17:05:07 [ContractReceiver] - granted"));
}

// ==== input ====

TEST_F(RootContract, AnInputListenerFansOutAndEndsARemovedReceiverWithAnUpAtZero) {
    struct Receiver final : InputModule::IInputListener {
        std::vector<std::string> seen;
        void OnInputDown(engine::Vector2 p) override { seen.push_back(fmt::format("down {} {}", p.x, p.y)); }
        void OnInputUp(engine::Vector2 p) override { seen.push_back(fmt::format("up {} {}", p.x, p.y)); }
        void OnInputMove(engine::Vector2 d) override { seen.push_back(fmt::format("move {} {}", d.x, d.y)); }
    };
    InputModule::InputListener input;
    Receiver a;
    input.Listen(true, a);
    input.OnInputDown({5, 6});
    input.OnInputMove({1, -2});
    // Removed while still pressed, the receiver gets an up at (0, 0) so that it is not left
    // holding the press. The real release at (7, 8) comes after that and no longer reaches it.
    input.Listen(false, a);
    input.OnInputUp({7, 8});
    EXPECT_THAT(a.seen, ElementsAre("down 5 6", "move 1 -2", "up 0 0"));
}

// ==== tutorial widgets ====

TEST_F(RootContract, GuideHelperLiftsAnElementWithACanvasAndARaycasterAndClearsThemLastFirst) {
    Ref<SceneObject> canvasRoot = SceneObject::CreateWith<engine::RectTransform>("Canvas");
    canvasRoot->AddComponent<engine::Canvas>();
    Ref<SceneObject> element = SceneObject::CreateWith<engine::RectTransform>("Btn", canvasRoot->GetTransform());
    Ref<engine::Image> image = element->AddComponent<engine::Image>();
    // Starts switched off, to show that adding the components does not leave the element switched
    // on.
    element->SetActive(false);

    GuideHelper helper;
    EXPECT_EQ(helper.baseOdrer, 500);
    // The member form uses the helper's base order, here 500, adds a canvas and a raycaster, and
    // remembers both, hence the two entries. The raycaster is what lets an element on its own
    // canvas still take taps.
    helper.AddCanvas(*image);
    EXPECT_FALSE(element->ActiveSelf()) << "its own flag is put back";
    ASSERT_EQ(helper.tempCvss.size(), 2u);
    Ref<engine::Canvas> canvas = element->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 500);
    Ref<engine::GraphicRaycaster> raycaster = element->GetComponent<engine::GraphicRaycaster>();
    ASSERT_TRUE(raycaster);
    EXPECT_TRUE(raycaster->ignoreReversedGraphics);

    Ref<SceneObject> other = SceneObject::CreateWith<engine::RectTransform>("Other", canvasRoot->GetTransform());
    Ref<engine::Image> otherImage = other->AddComponent<engine::Image>();
    // The static form takes the order and the choice of a raycaster from the caller and keeps no
    // record, so ClearAllCanvas will not undo it and the caller has to.
    GuideHelper::AddCanvas(*otherImage, 42, false);
    ASSERT_TRUE(other->GetComponent<engine::Canvas>());
    EXPECT_EQ(other->GetComponent<engine::Canvas>()->sortingOrder, 42);
    EXPECT_FALSE(other->GetComponent<engine::GraphicRaycaster>());
    EXPECT_EQ(helper.tempCvss.size(), 2u) << "the static form is not remembered";

    // Removes in reverse order, so the raycaster goes before the canvas it works on. The list is
    // empty at once, while the components are looked for only after a frame.
    helper.ClearAllCanvas();
    EXPECT_TRUE(helper.tempCvss.empty());
    StepFrames(1);
    EXPECT_FALSE(element->GetComponent<engine::Canvas>());
    EXPECT_FALSE(element->GetComponent<engine::GraphicRaycaster>());
    EXPECT_TRUE(other->GetComponent<engine::Canvas>());
}

// The swing is relative: the hand starts at 10 and goes by 30 to 40, then back, each stroke taking
// tapTime, 0.5 s. Odd strokes therefore end at 40 and even ones at 10.
TEST_F(RootContract, TheFingerTapSwingsTheHandByTapToZAndBackWithoutEnd) {
    Ref<SceneObject> go = SceneObject::Create("Finger");
    Ref<Finger> finger = go->AddComponent<Finger>();
    EXPECT_EQ(finger->tapTime, 0.5f);
    finger->head = Ref<engine::Transform>(SceneObject::Create("Head", go->GetTransform())->GetTransform());
    finger->hand = Ref<engine::Transform>(SceneObject::Create("Hand", go->GetTransform())->GetTransform());
    finger->tapFromHeadZ = 5;
    finger->tapFromHandZ = 10;
    finger->tapToZ = 30;
    const auto handZ = [&] { return finger->hand->LocalEulerAngles().z; };

    finger->ShowTap();
    EXPECT_NEAR(finger->head->LocalEulerAngles().z, 5, 1e-3);
    EXPECT_NEAR(handZ(), 10, 1e-3) << "the pressed pose first";
    for (int stroke = 1; stroke <= 4; ++stroke) {
        AdvanceSeconds(0.5);
        // The tolerance of one degree allows for frames that do not fall exactly on the end of a
        // stroke.
        EXPECT_NEAR(handZ(), stroke % 2 ? 40 : 10, 1.0) << "stroke " << stroke;
    }
    finger->ShowPoint();
    // Read after ShowPoint, since the pose itself is not fixed here. Half a second is a full
    // stroke, so a tap still running would have moved the hand well away from this value.
    const float posed = handZ();
    AdvanceSeconds(0.5);
    EXPECT_NEAR(handZ(), posed, 1e-3) << "the next pose stops the tap";
}

}  // namespace
}  // namespace contracts_app
