/*
 * Gives UI tests a headless app with a UI manager, recording screens and one shared journal. The
 * fixture's constructor sets the resource root, registers the screen classes, builds a config for
 * each screen name and then starts the manager. From then on screen hooks and the manager's
 * UI_SHOW and UI_HIDE events append to the same list, so a test can check how they interleave. A
 * test acts through mgr or Tap and compares what TakeJournal returns.
 */
#pragma once

#include "tests/support/EngineFixture.h"
#include "framework/app/ui/RegisterAppUiTypes.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/app/ui/UIMgrTools.h"
#include "framework/app/ui/UIPanelBase.h"
#include "framework/app/ui/UISwitch.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace uitest {

// What the test screens and listeners saw, in order: "PageA.OnShow", "UI_SHOW PageA", ...
inline std::vector<std::string>& Journal() {
    // One static in an inline function is a single list for the whole program, so entries outlive
    // a test until something clears them.
    static std::vector<std::string> journal;
    return journal;
}

// A screen that notes every hook it runs.
template <class Base>
class Recording : public Base {
public:
    // Counts only the switches on: show, hide, show gives 2, since a hide adds 0.
    int showListens = 0;
    // Data of the latest OnShow; a later show overwrites it.
    engine::Box lastData;

protected:
    void Note(const char* hook) { Journal().push_back(this->uiName() + "." + hook); }
    void OnPreInit() override {
        // The one hook here that also runs the base version, and it does so before noting. The
        // other hooks replace the base ones, so base behaviour in them does not run for test
        // screens.
        Base::OnPreInit();
        Note("OnPreInit");
    }
    void ListenOnInitDelete(bool isOn) override { Note(isOn ? "ListenInit" : "ListenDelete"); }
    void OnInit() override { Note("OnInit"); }
    void OnPreShow(const UISwitchEvent&) override { Note("OnPreShow"); }
    void ListenOnShowHide(bool isOn) override {
        showListens += isOn ? 1 : 0;
        Note(isOn ? "ListenShow" : "ListenHide");
    }
    void OnShow(const UISwitchEvent& e) override {
        lastData = e.data;
        Note("OnShow");
    }
    void OnPreHide(const UISwitchEvent&) override { Note("OnPreHide"); }
    void OnHide(const UISwitchEvent&) override { Note("OnHide"); }
    void OnPreDelete() override { Note("OnPreDelete"); }
    void OnDelete() override { Note("OnDelete"); }
};

class RecordingPage : public Recording<UIPageBase> {
public:
    // Describes UIPageBase as the base and lists no members, so the Recording layer and its two
    // public fields stay out of the reflected data.
    BOOST_DESCRIBE_CLASS(RecordingPage, (UIPageBase), (), (), ())
};
class RecordingPanel : public Recording<UIPanelBase> {
public:
    BOOST_DESCRIBE_CLASS(RecordingPanel, (UIPanelBase), (), (), ())
};
class DoomedPanel : public Recording<UIPanelBase> {
public:
    bool destoryOnHide() const override { return true; }
    BOOST_DESCRIBE_CLASS(DoomedPanel, (UIPanelBase), (), (), ())
};
// A mask that swallows taps without closing.
class SolidPanel : public Recording<UIPanelBase> {
public:
    bool isHideByMask() const override { return false; }
    BOOST_DESCRIBE_CLASS(SolidPanel, (UIPanelBase), (), (), ())
};
class NoMaskPanel : public Recording<UIPanelBase> {
public:
    bool useMask() const override { return false; }
    BOOST_DESCRIBE_CLASS(NoMaskPanel, (UIPanelBase), (), (), ())
};

// Goes up one level from the default root, then down to the templates: /p/assets gives
// /p/tests/framework/app/ui/assets.
inline std::filesystem::path TestAssets() {
    return engine::Resources::DefaultRoot().parent_path() / "tests/framework/app/ui/assets";
}

// Runs for every fixture built, against the one global registry, so the same names are registered
// repeatedly within a process. The strings must match those the fixture passes to add.
inline void RegisterTestScreens() {
    engine::ClassRegistry& r = engine::ClassRegistry::Global();
    RegisterAppUiTypes(r);
    r.Add<RecordingPage>("Test.RecordingPage");
    r.Add<RecordingPanel>("Test.RecordingPanel");
    r.Add<DoomedPanel>("Test.DoomedPanel");
    r.Add<SolidPanel>("Test.SolidPanel");
    r.Add<NoMaskPanel>("Test.NoMaskPanel");
    engine::RegisterBehaviour<RecordingPage>();
    engine::RegisterBehaviour<RecordingPanel>();
    engine::RegisterBehaviour<DoomedPanel>();
    engine::RegisterBehaviour<SolidPanel>();
    engine::RegisterBehaviour<NoMaskPanel>();
}

// A headless engine with a UI manager over the test templates (or the game's assets with realAssets) on a
// 1334 x 750 screen, and a registry of the test screens: pages PageA, PageB; panels PanelA..C, Bare (template
// without a screen component), Doomed (destroyed on hide), Solid (mask without close), Plain (no mask), Closable
// (close button), Broken (bad template), Missing (no template), NoClass (no class); the five common panels.
class UiFixture : public engine::testing::EngineFixture {
protected:
    // The order matters: classes are registered before add looks them up, and the journal is
    // emptied of the previous test's entries before this test's screens exist.
    explicit UiFixture(bool is3D = false, bool realAssets = false) {
        engine::Resources::Root(realAssets ? engine::Resources::DefaultRoot() : TestAssets());
        RegisterTestScreens();
        Journal().clear();
        auto cfgs = std::make_shared<UIMgr::CreateConfigs>();
        auto add = [&](const std::string& name, const std::string& cls, const std::string& path) {
            auto c = std::make_shared<UIMgr::CreateConfig>();
            // Resolved here and not when the screen is shown. Test.NotRegistered is not among the
            // names added above, which is how NoClass comes to have no class.
            c->type = engine::ClassRegistry::Global().Find(cls);
            c->name = name;
            c->path = path;
            (*cfgs)[name] = c;
        };
        add("PageA", "Test.RecordingPage", "Prefab/UI/Page/");
        add("PageB", "Test.RecordingPage", "Prefab/UI/Page/");
        for (const char* n : {"PanelA", "PanelB", "PanelC", "Closable"})
            add(n, "Test.RecordingPanel", "Prefab/UI/Panel/");
        add("Bare", "Test.RecordingPanel", "Prefab/UI/Panel/");
        add("Doomed", "Test.DoomedPanel", "Prefab/UI/Panel/");
        add("Solid", "Test.SolidPanel", "Prefab/UI/Panel/");
        add("Plain", "Test.NoMaskPanel", "Prefab/UI/Panel/");
        add("Broken", "Test.RecordingPanel", "Prefab/UI/Panel/");
        add("Missing", "Test.RecordingPanel", "Prefab/UI/Panel/");
        add("NoClass", "Test.NotRegistered", "Prefab/UI/Panel/");
        for (const char* n : {"ToasePanel", "NotifyPanel", "ChoosePanel", "WaitPanel", "FadePanel"})
            add(n, n, realAssets ? "Prefab/UI/Common/" : "Prefab/UI/Common/");
        app = engine::SceneObject::Create("App_ddol");
        mgr = app->AddComponent<UIMgr>();
        UIMgr::Config cfg;
        cfg.root = engine::Ref<engine::Transform>(app->GetTransform());
        cfg.is3D = is3D;
        cfg.width = 1334;
        cfg.height = 750;
        cfg.createCfgs = cfgs;
        mgr->Init(cfg);
        // Subscribed after Init, so events raised during Init itself would not appear in the
        // journal.
        mgr->On(UIMgr::Event::UI_SHOW,
                UIMgr::Handler([](const UISwitchEvent& e) { Journal().push_back("UI_SHOW " + e.showUiName); }));
        mgr->On(UIMgr::Event::UI_HIDE,
                UIMgr::Handler([](const UISwitchEvent& e) { Journal().push_back("UI_HIDE " + e.hideUiName); }));
    }
    // The root is set through a static call and outlasts the fixture, so it is put back for
    // whatever test runs next.
    ~UiFixture() override { engine::Resources::Root(engine::Resources::DefaultRoot()); }

    engine::EventSystem& Events() { return *engine::EventSystem::Current(); }
    // Taps the object at this path below the canvas and lets a frame pass.
    engine::Ref<engine::SceneObject> Tap(const std::string& path) {
        // Paths are given relative to the canvas: its owner's name is put in front, so with a
        // canvas called Root, "PageA/btn" becomes "Root/PageA/btn".
        engine::Ref<engine::SceneObject> hit = Events().TapObject(mgr->canvas()->Owner().Name() + "/" + path);
        return hit;
    }
    // Hands over the entries and leaves the list empty, so each call returns only what happened
    // since the last one.
    std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

    // Members are built before the constructor body, so the screen is in place when the manager
    // starts. Its size must agree with cfg.width and cfg.height.
    engine::UiScreen::Scope screen{1334, 750};
    engine::Ref<engine::SceneObject> app;
    engine::Ref<UIMgr> mgr;
};

}  // namespace uitest
