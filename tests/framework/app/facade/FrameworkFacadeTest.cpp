/*
 * Checks the start-up and the services of FrameworkFacade through small roots derived from it. The
 * first Instance() call creates the root and runs its steps in a fixed order, which TestFacade
 * notes in the shared Journal; the steps for UI, audio and platform then go on to the base
 * version. Later tests use the started root for its event centre, switches, scene loads and fades.
 * Journal and PlatformTools hold static state, so the fixture clears the one before a test and
 * resets the other after it.
 */
#include "framework/app/facade/FrameworkFacade.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/StopwatchLog.h"
#include "framework/app/facade/DateCtrler.h"
#include "framework/app/platform/PlatformTools.h"
#include "framework/app/ui/NotifyPanel.h"
#include "framework/app/ui/RegisterAppUiTypes.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using engine::Ref;

// The static is built at first use and outlives the roots and components that write to it, so what
// a destroyed component noted can still be counted.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A root that notes its steps, with the common panels of the game's assets in its registry.
class TestFacade final : public FrameworkFacade<TestFacade> {
public:
    std::string projectName() const override { return "Test"; }

    using FrameworkFacade::LoadSceneAsync;
    using FrameworkFacade::On_isSound_VC;
    using FrameworkFacade::On_isVibrate_VC;

protected:
    void InitConfig() override { Journal().push_back("InitConfig"); }
    void InitData() override {
        // The root has to be registered before this step runs: an Instance() call made during
        // start-up must give back this same root and not begin a second start-up.
        Ref<TestFacade> seen = Instance();
        Journal().push_back(seen.Get() == this && HasInstance() ? "InitData sees the root" : "InitData sees another");
        Journal().push_back("named " + Owner().Name());
    }
    void InitRes() override { Journal().push_back("InitRes"); }
    void InitUI() override {
        Journal().push_back("InitUI");
        // The base step builds the UI; without this call the journal would look right but ui()
        // would stay empty.
        FrameworkFacade::InitUI();
    }
    void InitInput() override { Journal().push_back("InitInput"); }
    void InitAudio() override {
        Journal().push_back("InitAudio");
        FrameworkFacade::InitAudio();
    }
    void InitCtrlers() override { Journal().push_back("InitCtrlers"); }
    void StartGameWithEndOfInit() override { Journal().push_back("StartGameWithEndOfInit"); }
    void InitPlatform() override {
        Journal().push_back("InitPlatform");
        FrameworkFacade::InitPlatform();
    }
    void Listen(bool isOn) override { Journal().push_back(isOn ? "Listen(true)" : "Listen(false)"); }
    std::shared_ptr<UIMgr::CreateConfigs> Init_GetUIConfig() override {
        // The base's table is extended, not replaced: each type found for the CommonUIName enum is
        // entered under its own type name with the common prefab folder.
        auto dict = FrameworkFacade::Init_GetUIConfig();
        GetUITypeWithEnum<UIMgr::CommonUIName>(
            engine::ClassRegistry::Global(), "",
            [&](const engine::ClassEntry* type) { CollotUIDict(*dict, "Prefab/UI/Common/", type->Name(), type); });
        // The wait panel's entry serves as a panel of the panel root: no test here shows it as a common panel.
        return dict;
    }
};

// A root whose resource step fails.
class FailingFacade final : public FrameworkFacade<FailingFacade> {
public:
    std::string projectName() const override { return "Failing"; }
    // Raised by the first start-up step, so it shows whether a failed start-up is tried again.
    int starts = 0;

protected:
    void InitConfig() override { ++starts; }
    // InitConfig has run by now and InitUI has not, hence one start and an empty ui() afterwards.
    void InitRes() override { throw engine::Usage("no resources"); }
};

class Progress final : public FrameworkFacade<TestFacade>::ILoadingProgress {
public:
    // Not owned, and used without a check, so it must be set before the load starts.
    std::vector<std::string>* out = nullptr;
    // Writes lines such as "0 @12" or "1 @15". The frame number is there to show whether two
    // reports fell into the same frame.
    void SetProgress(float pcs) override { out->push_back(fmt::format("{} @{}", pcs, engine::Time::FrameCount())); }
};

// A receiver that is a component; what it hears goes to the shared journal, so that nothing of it is read.
class ProgressComponent final : public engine::Behaviour, public FrameworkFacade<TestFacade>::ILoadingProgress {
public:
    void SetProgress(float pcs) override {
        Journal().push_back(fmt::format("component {} @{}", pcs, engine::Time::FrameCount()));
    }
};

class FrameworkFacadeTest : public engine::testing::EngineFixture {
protected:
    FrameworkFacadeTest() {
        // The resource root is static, so it is set again here in case an earlier test left it
        // pointing elsewhere.
        engine::Resources::Root(engine::Resources::DefaultRoot());
        // Must come before the first Instance(), because the start-up looks up the panel types in
        // this registry when it builds the UI table.
        RegisterAppUiTypes(engine::ClassRegistry::Global());
        Journal().clear();
    }
    ~FrameworkFacadeTest() override {
        // PlatformTools is static and would keep what InitPlatform installed, so it is emptied
        // here before the next test builds another root.
        PlatformTools::InitAD(nullptr);
        PlatformTools::InitVibrate(nullptr);
        PlatformTools::isVibrate = false;
    }
};

TEST_F(FrameworkFacadeTest, TheFirstInstanceRegistersNamesAndStartsTheRootInOrderOnce) {
    EXPECT_FALSE(TestFacade::HasInstance());
    Ref<TestFacade> root = TestFacade::Instance();
    EXPECT_TRUE(TestFacade::HasInstance());
    // This second call must add no step: the journal compared below still lists each step once.
    EXPECT_EQ(TestFacade::Instance(), root);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"InitConfig", "InitData sees the root", "named Test_ddol", "InitRes",
                                                   "InitUI", "InitInput", "InitAudio", "InitCtrlers",
                                                   "StartGameWithEndOfInit", "InitPlatform", "Listen(true)"}));
    EXPECT_EQ(root->Owner().Name(), "Test_ddol");
    // Living in the persistent scene is what lets the root outlast the loading of other scenes.
    EXPECT_EQ(&root->Owner().GetScene(), &GetEngine().Scenes().Persistent());

    // The journal proves the order of the steps, and this the order of the marks in the one timing
    // summary that is logged; whoever moves a step has to keep both in line.
    const std::vector<std::string> summaries = engine::testing::StopwatchSummaries(log, "Game");
    ASSERT_EQ(summaries.size(), 1u);
    engine::testing::ExpectMarksInOrder(
        summaries[0], {"ddol", "cfg", "data", "res", "ui", "input", "audio", "ctrler", "endofinit", "platform"});
}

TEST_F(FrameworkFacadeTest, TheBaseStepsBuildA3DUiAudioAndThePlatformControllers) {
    Ref<TestFacade> root = TestFacade::Instance();
    ASSERT_TRUE(root->ui());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a missing light template is not an error";
    // ui() answers with the UI that was built, here the 3D one, so both getters give the same
    // manager while ui2d() stays empty.
    EXPECT_EQ(root->ui(), root->ui3d());
    EXPECT_FALSE(root->ui2d());
    EXPECT_TRUE(root->ui()->is3D());
    EXPECT_TRUE(root->uiCamera());
    Ref<engine::CanvasScaler> scaler = root->ui()->canvas()->GetComponent<engine::CanvasScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->referenceResolution.x, 750);
    EXPECT_EQ(scaler->referenceResolution.y, 1334);
    ASSERT_TRUE(root->audio());
    EXPECT_EQ(root->GetComponents<engine::AudioSource>().size(), 2u);
    // Effects take the first of the two sources on the root, and the music source is the one set
    // to loop.
    EXPECT_EQ(root->audio()->seAs, root->GetComponents<engine::AudioSource>()[0]);
    EXPECT_TRUE(root->audio()->bgmAs->Loop());

    // The stand-alone ad path answers through the notice.
    bool paid = false;
    PlatformTools::ShowVideoAd([&](const ADResult& r) { paid = r.isSuccess; }, nullptr);
    Ref<NotifyPanel> notice = root->ui()->GetPanel<NotifyPanel>("NotifyPanel");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->Owner().ActiveSelf());
    EXPECT_FALSE(paid) << "no answer before the notice is tapped";
}

TEST_F(FrameworkFacadeTest, TheLightTemplateIsPlacedUnderTheUiCameraWhenItExists) {
    // The process id in the name keeps two test processes running at once out of each other's
    // folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("orvane-facade-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Prefab/UI/Part");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // start-up reads it. The position (3, 4, 5) is chosen to differ from the origin expected
    // below.
    std::ofstream(root / "Prefab/UI/Part/LightIn3D.json")
        << R"({ "name": "LightIn3D", "transform": { "fields": { "localPosition": { "x": 3, "y": 4, "z": 5 } } } })";
    engine::Resources::Root(root);
    Ref<TestFacade> facade = TestFacade::Instance();
    // The template has been read by now. Cleaning up before the assertions matters because a
    // failing ASSERT returns at once and would leave the folder and the changed root behind.
    engine::Resources::Root(engine::Resources::DefaultRoot());
    std::filesystem::remove_all(root);

    ASSERT_TRUE(facade->uiCamera());
    engine::Transform& camera = facade->uiCamera()->GetTransform();
    ASSERT_EQ(camera.ChildCount(), 1u);
    EXPECT_EQ(camera.Child(0)->Owner().Name(), "LightIn3D(Clone)");
    // Placing the light overwrites the template's own (3, 4, 5) with the origin of the camera.
    EXPECT_EQ(camera.Child(0)->LocalPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(FrameworkFacadeTest, AFailingStepEndsTheStartUpButTheRootStaysRegistered) {
    EXPECT_THROW(FailingFacade::Instance(), engine::Usage);
    ASSERT_TRUE(FailingFacade::HasInstance());
    // Registration comes before the steps, so this call finds the half-started root and returns it
    // without running them again; starts stays at 1.
    Ref<FailingFacade> root = FailingFacade::Instance();
    EXPECT_EQ(root->starts, 1);
    EXPECT_EQ(root->Owner().Name(), "Failing_ddol");
    EXPECT_FALSE(root->ui());
}

TEST_F(FrameworkFacadeTest, PauseFocusAndQuitAreAnnouncedOnTheEventCentre) {
    Ref<TestFacade> root = TestFacade::Instance();
    std::vector<std::string> seen;
    // The handler copies name, since the loop variable changes; the literal it points to lasts for
    // the whole program.
    for (const char* name : {"OnAppKill", "OnAppHide", "OnAppShow"})
        root->ec().On(name,
                      EventCenter<engine::Box>::Handler([&seen, name](const engine::Box&) { seen.push_back(name); }));
    GetEngine().ApplicationPause(true);
    GetEngine().ApplicationPause(false);
    // Losing the focus gives the same event as pausing, and regaining it the same as resuming, so
    // a listener needs just two names for both.
    GetEngine().ApplicationFocus(false);
    GetEngine().ApplicationFocus(true);
    GetEngine().Quit();
    EXPECT_EQ(seen, (std::vector<std::string>{"OnAppHide", "OnAppShow", "OnAppHide", "OnAppShow", "OnAppKill"}));
}

TEST_F(FrameworkFacadeTest, AnAsyncLoadReportsZeroProgressAndOneThenCompletesInTheSameFrame) {
    // The source answers true for whatever scene it is given, so "Next" can be loaded without any
    // scene data.
    GetEngine().Scenes().Source([](engine::Scene&) { return true; });
    Ref<TestFacade> root = TestFacade::Instance();
    std::vector<std::string> seen;
    Progress lp;
    lp.out = &seen;
    // The coroutine keeps a pointer to lp and a reference to seen, both local to this test, so the
    // load has to finish within the ten frames stepped below.
    root->StartCoroutine(root->LoadSceneAsync(
        "Next", &lp, [&] { seen.push_back(fmt::format("done @{}", engine::Time::FrameCount())); }));
    // No frame has been stepped yet: StartCoroutine runs the coroutine at once up to its first
    // wait, and the 0 is reported on that stretch.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().substr(0, 2), "0 ");
    StepFrames(10);
    // The four are the 0, at least one progress value, the 1 and the completion.
    ASSERT_GE(seen.size(), 4u);
    // The last entry but one reads like "1 @12". Cutting off two characters leaves "@12", so the
    // next checks demand "done @12", which is the same frame.
    const std::string last = seen[seen.size() - 2];
    EXPECT_EQ(last.substr(0, 2), "1 ");
    EXPECT_EQ(seen.back(), "done " + last.substr(2));
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "Next");
    EXPECT_TRUE(root);
}

TEST_F(FrameworkFacadeTest, AReceiverDestroyedDuringAnAsyncLoadHearsNothingMore) {
    GetEngine().Scenes().Source([](engine::Scene&) { return true; });
    Ref<TestFacade> root = TestFacade::Instance();
    Ref<engine::SceneObject> bar = engine::SceneObject::Create("Bar");
    Ref<ProgressComponent> lp = bar->AddComponent<ProgressComponent>();
    bool done = false;
    // Drops the steps of the start-up, so that what follows in the journal comes from the
    // component.
    Journal().clear();
    // The load is handed a plain pointer, yet it must notice when the component behind it is
    // destroyed and stop calling it.
    root->StartCoroutine(root->LoadSceneAsync("Next", lp.Get(), [&] { done = true; }));
    StepFrames(1);
    ASSERT_FALSE(Journal().empty()) << "it hears while it lives";
    engine::Destroy(bar);
    StepFrames(1);  // gone at the end of this frame
    // A Ref tests false once its object is destroyed; without this check the count below could be
    // taken while the component still listens.
    ASSERT_FALSE(lp);
    const std::size_t heard = Journal().size();
    StepFrames(10);
    EXPECT_EQ(Journal().size(), heard) << Journal().back();
    EXPECT_TRUE(done) << "the load goes on without it";
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "Next");
}

TEST_F(FrameworkFacadeTest, AnAsyncLoadWithoutAReceiverStillLoadsAndCompletes) {
    GetEngine().Scenes().Source([](engine::Scene&) { return true; });
    Ref<TestFacade> root = TestFacade::Instance();
    bool done = false;
    root->StartCoroutine(root->LoadSceneAsync("Next", nullptr, [&] { done = true; }));
    StepFrames(10);
    EXPECT_TRUE(done);
}

TEST_F(FrameworkFacadeTest, TheSwitchesMuteTheAudioAndSetThePlatformVibration) {
    Ref<TestFacade> root = TestFacade::Instance();
    // The outcome follows the first argument: false mutes the audio and true unmutes it, so mute()
    // is the opposite of isSound().
    root->On_isSound_VC(false, true);
    EXPECT_TRUE(root->audio()->mute());
    EXPECT_FALSE(root->isSound());
    root->On_isSound_VC(true, false);
    EXPECT_FALSE(root->audio()->mute());
    EXPECT_TRUE(root->isSound());
    root->On_isVibrate_VC(true, false);
    EXPECT_TRUE(PlatformTools::isVibrate);
    EXPECT_TRUE(root->isVibrate());
}

TEST_F(FrameworkFacadeTest, AFadeHidesThePanelsOnlyOnceTheScreenIsCovered) {
    Ref<TestFacade> root = TestFacade::Instance();
    Ref<UIBase> panel = root->ui()->ShowPanel("WaitPanel");
    ASSERT_TRUE(panel);
    // A precondition of the test: the fade hides the panels under the panel root, so a panel
    // placed elsewhere would prove nothing.
    ASSERT_EQ(panel->GetTransform().Parent(), Ref<engine::Transform>(*root->ui()->panelRoot()));
    std::vector<std::string> seen;
    root->Fade([&] { seen.push_back(fmt::format("onFade panel shown={}", panel->Owner().ActiveSelf())); });
    // Timeline: at 0.2 s nothing has happened, by 0.3 s the screen is covered, the panels are
    // hidden and the callback has run, and by 0.6 s the fade panel itself is gone.
    AdvanceSeconds(0.2);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(panel->Owner().ActiveSelf()) << "not hidden before the screen is covered";
    AdvanceSeconds(0.1);
    // The panels are hidden before the callback runs, so a panel that the callback shows is not
    // hidden straight after.
    EXPECT_EQ(seen, std::vector<std::string>{"onFade panel shown=false"});
    AdvanceSeconds(0.3);
    EXPECT_FALSE(root->ui()->GetPanel("FadePanel")->Owner().ActiveSelf());
    EXPECT_THROW(root->Fade(nullptr), engine::InvalidArgument);
}

TEST_F(FrameworkFacadeTest, TheDayChangeReachesTheRootsEventCentreAndNeverADestroyedRoot) {
    clock->SetUtc(std::chrono::sys_days(std::chrono::year(2026) / 12 / 27));
    Ref<TestFacade> root = TestFacade::Instance();
    DateCtrler dc(*root);
    int changes = 0;
    root->ec().On(DateCtrler::OnDateChange, EventCenter<engine::Box>::Handler([&](const engine::Box&) { ++changes; }));
    dc.CheckDatePass();
    EXPECT_EQ(changes, 1);

    // A day later there is a change to announce. On the same day the controller would have no
    // reason to reach for its facade, and the check below would show nothing.
    clock->SetUtc(clock->UtcNow() + std::chrono::hours(24));
    // Destruction takes effect at the end of the frame, hence the step that follows. The
    // controller stays alive and still refers to the root.
    engine::Destroy(Ref<engine::SceneObject>(root->Owner()));
    StepFrames(1);
    EXPECT_FALSE(TestFacade::HasInstance());
    EXPECT_THROW(dc.CheckDatePass(), engine::MissingObject);
    EXPECT_TRUE(dc.CheckDatePass("daily")) << "the keys need no facade";
}

TEST_F(FrameworkFacadeTest, LoadSceneLogsAnUnknownSceneAndReturns) {
    Ref<TestFacade> root = TestFacade::Instance();
    root->LoadScene("Nowhere");
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

}  // namespace
