/*
 * Starts the game from the "Launch" scene or from a StartUp component added by hand, steps the
 * engine forward and checks the state the game manager is left in. The first tests follow the
 * start-up steps, the loading bar and the change to the home page; most later ones call Boot() and
 * then use the running game for scene changes, loadouts, vibration, sound and a rewarded video.
 * The loadout, the stage and the vibration controller are set through static members and calls, so
 * a test puts its own in place before the action that reads them.
 */
#include "tests/game/support/CountingVibrateCtrler.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/StopwatchLog.h"
#include "game/screens/home/Home.h"
#include "game/screens/pages/HomePage.h"
#include "game/screens/pages/LoadPage.h"
#include "game/stage/stage/StageEntry.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/ads/AdSlot.h"
#include "game/shell/common/GameEvent.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/config/JsonManager.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/startup/StartUp.h"
#include "framework/app/input/UIDragInputter.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::LogLevel;
using engine::Ref;

class GameMgrTest : public GameFixture {
protected:
    // Gives -1 when the page or its slider is missing, a value that cannot be mistaken for the 0
    // of an empty bar.
    float LoadBar() {
        Ref<UI::LoadPage> page = Ui()->GetPage<UI::LoadPage>(UIName::LoadPage);
        return page && page->pcsSld ? page->pcsSld->Value() : -1;
    }
};

TEST_F(GameMgrTest, AStartUpStepThatThrowsStopsTheRunNamingTheStep) {
    // The configuration gone between the executable's check and the start-up: InitConfig throws.
    std::filesystem::copy(engine::Resources::DefaultRoot(), temp.Path() / "assets",
                          std::filesystem::copy_options::recursive);
    // The whole asset folder was copied first, so the one file missing is the configuration and no
    // earlier step has another reason to fail.
    std::filesystem::remove(temp.Path() / "assets" / "Config" / "config.json");
    // The root has to point at the copy before the scene loads, because the start-up reads its
    // configuration from there.
    engine::Resources::Root(temp.Path() / "assets");
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Launch"));
    StepFrames(1);
    // The root is gone with the engine's shutdown; the run ended with the step's name and status 1.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[GameMgr] the start-up cannot reach the home page: the step InitConfig "
                             "failed (Orvane::ConfigInvalid: config: [Config/config] is missing); stopping"));
    // The exception does not reach the test: it ends as a logged error, a shut-down engine and
    // exit status 1.
    EXPECT_TRUE(GetEngine().IsShutDown());
    EXPECT_EQ(GetEngine().ExitStatus(), 1);
    // The root is set through a static call, so it is put back for whatever reads resources after
    // this test.
    engine::Resources::Root(engine::Resources::DefaultRoot());
}

TEST_F(GameMgrTest, StartUpBuildsTheRootStepByStepAndShowsTheLoadingPage) {
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Launch"));
    EXPECT_TRUE(engine::SceneObject::Find("Main Camera"));
    StepFrames(1);
    ASSERT_TRUE(FrameworkFacade<GameMgr>::HasInstance());
    Ref<GameMgr> game = Game();
    EXPECT_EQ(game->Owner().Name(), "Orvane_ddol");

    // The steps in their order: the summary lists every mark once, in order.
    const std::vector<std::string> summaries = engine::testing::StopwatchSummaries(log, "Game");
    // One summary means one timed start-up; a second run would have logged another.
    ASSERT_EQ(summaries.size(), 1u);
    engine::testing::ExpectMarksInOrder(
        summaries[0], {"ddol", "cfg", "data", "res", "ui", "input", "audio", "ctrler", "endofinit", "platform"});

    // What each step left: the configuration read before the first play's set-up used it...
    EXPECT_EQ(JsonManager::GetInstance().ItemCardDict.size(), 7u);
    // With nothing saved beforehand the data takes its first-play values, among them the role
    // "E1001".
    EXPECT_TRUE(game->data().isFirstPlay());
    EXPECT_EQ(game->data().usingRoleId.Value(), "E1001");
    // ...the pool root, the UI scaled by height, the input catcher under every screen root...
    Ref<engine::Transform> poolRoot = game->GetTransform().Find("PoolRoot");
    ASSERT_TRUE(poolRoot);
    EXPECT_EQ(poolRoot->ChildCount(), 0);
    Ref<engine::CanvasScaler> scaler = Ui()->canvas()->Owner().GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1334, 750)) << "landscape";
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_TRUE(Ui()->is3D());
    Ref<engine::Transform> input = Ui()->root()->Child(0);
    EXPECT_EQ(input->Owner().Name(), "Input");
    // The manager hands out the very component that sits on the "Input" object, not a second
    // inputter.
    EXPECT_EQ(game->input(), input->Owner().GetComponent<InputModule::UIDragInputter>());
    // An alpha of 0 makes the image invisible, so the catcher does not cover the scene behind it.
    EXPECT_EQ(input->Owner().GetComponent<engine::Image>()->color.a, 0);
    // ...the frame rate of the configuration, and the loading page.
    EXPECT_EQ(GetEngine().TargetFrameRate(), 30);
    EXPECT_EQ(CurrentPage(), "LoadPage");
    EXPECT_NE(dynamic_cast<PlayStage::StageEntry*>(GameMgr::stage()), nullptr)
        << "the stage layer's registration installed the stage";
}

TEST_F(GameMgrTest, TheLoadingBarFillsThenTheHomeSceneFadesInWithItsPage) {
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Launch"));
    StepFrames(1);
    EXPECT_FLOAT_EQ(LoadBar(), 0);
    // A quarter of a second catches the bar on its way. The bounds 0.2 and 0.8 leave the exact
    // fill curve open; after 0.25 + 0.3 = 0.55 s the bar has to be full.
    AdvanceSeconds(0.25);
    const float half = LoadBar();
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(LoadBar(), 1);
    EXPECT_EQ(ActiveScene(), "Launch") << "the fade covers the screen before the scene changes";

    // The page is awaited rather than checked after a fixed time, as the fade and the scene load
    // lie in between; the wait gives up after 2 seconds.
    ASSERT_TRUE(RunUntil([this] { return CurrentPage() == "HomePage"; }, 2));
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_TRUE(HomeScene::Home::Instance());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "home page shown"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GameMgrTest, ASecondStartUpChangesNothing) {
    ASSERT_TRUE(Boot());
    Ref<GameMgr> game = Game();
    Ref<engine::SceneObject> again = engine::SceneObject::Create("StartUp again");
    Ref<StartUp> start = again->AddComponent<StartUp>();
    // 10 differs from the 30 already in force, so a second start-up that published its record or
    // set the frame rate would show in the checks below.
    start->config.game.lockFrame = 10;
    StepFrames(2);
    EXPECT_EQ(Game(), game);
    EXPECT_EQ(GlobalConfig::Game().lockFrame, 30);
    EXPECT_EQ(GetEngine().TargetFrameRate(), 30);
}

TEST_F(GameMgrTest, ALockFrameOfZeroLeavesTheFrameRateAlone) {
    const int before = GetEngine().TargetFrameRate();
    Ref<engine::SceneObject> go = engine::SceneObject::Create("StartUp");
    Ref<StartUp> start = go->AddComponent<StartUp>();
    // The component is added by hand instead of loading "Launch", which leaves time to change its
    // record before the next frame runs the start-up.
    start->config.game.lockFrame = 0;
    StepFrames(1);
    ASSERT_TRUE(FrameworkFacade<GameMgr>::HasInstance());
    EXPECT_EQ(GlobalConfig::Game().lockFrame, 0);
    // The 0 is published as it stands, but the engine keeps the rate it had before the start-up.
    EXPECT_EQ(GetEngine().TargetFrameRate(), before);
}

TEST_F(GameMgrTest, GotoStageAndGotoHomeSwitchScenesBehindTheLoadingPage) {
    ASSERT_TRUE(Boot());
    // The ids are out of numeric order on purpose of the check below: cardConfigs has to come out
    // as 1003, 1001, in the order of the loadout.
    UINumericalValueControl::arrayList = {1003, 1001};
    UINumericalValueControl::standbyAtPresent_skinId = "1002";
    std::vector<std::string> journal;
    std::shared_ptr<GameStartConfig> announced, started;
    // The event carries the record as a shared pointer inside a Box, so it can be compared by
    // identity with the one StartStage receives.
    Game()->ec().On(GameEvent::OnStageInit, EventCenter<engine::Box>::Handler([&](const engine::Box& e) {
                        announced = e.As<std::shared_ptr<GameStartConfig>>();
                        journal.push_back("OnStageInit");
                    }));
    // Stands in for the stage layer's entry, which the registration installed.
    struct JournalStage : IStageEntry {
        // A local struct cannot use the local variables of the function around it, so the calls go
        // through std::function members that hold capturing lambdas.
        std::function<void(const std::shared_ptr<GameStartConfig>&)> start;
        std::function<void()> teardown;
        void StartStage(const std::shared_ptr<GameStartConfig>& config) override { start(config); }
        void TeardownStage() override { teardown(); }
        void ListenStageEnd(StageEndHandler) override {}
    };
    auto stage = std::make_unique<JournalStage>();
    stage->start = [&](const std::shared_ptr<GameStartConfig>& config) {
        started = config;
        journal.push_back("start in " + ActiveScene() + " on " + CurrentPage());
    };
    stage->teardown = [&] { journal.push_back("teardown in " + ActiveScene()); };
    // Ownership passes to GameMgr here, so both functions are filled in beforehand, while the test
    // still holds the pointer.
    GameMgr::InstallStage(std::move(stage));
    // The toast would last 10 seconds, far longer than the switch, so a panel count of 0 right
    // after GotoStage shows that it was closed and did not run out.
    Ui()->ShowToase("old toast", 10);

    Game()->GotoStage();
    EXPECT_EQ(CurrentPage(), "LoadPage") << "the loading page is shown at once";
    EXPECT_EQ(Ui()->GetActivePanelCount(false), 0);
    EXPECT_FLOAT_EQ(LoadBar(), 0);
    std::vector<float> bars;
    // The condition also samples the bar whenever it is asked, which gives the later is_sorted
    // check a history of values up to the scene change.
    ASSERT_TRUE(RunUntil(
        [&] {
            bars.push_back(LoadBar());
            return ActiveScene() == "Stage_001";
        },
        2));
    EXPECT_TRUE(journal.empty()) << "the completion runs on a later frame than the load's end";
    ASSERT_TRUE(RunUntil([&] { return !journal.empty(); }, 1));
    // The order is part of the contract: listeners hear of the match before the stage is told to
    // build it, and by then the new scene is active and the loading page has given way to
    // EmptyPage.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnStageInit", "start in Stage_001 on EmptyPage"}));
    // A sorted history means the bar stood still or grew and at no sample fell back.
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end()));
    EXPECT_FLOAT_EQ(LoadBar(), 1);

    // Comparing shared pointers compares addresses, so an equal copy of the record would fail
    // here.
    ASSERT_EQ(announced, started) << "the build uses the record that was announced";
    EXPECT_EQ(started->roleConfig->id, "E1001");
    EXPECT_EQ(started->roleData->lv().Value(), 0);
    // This is the skin put into standbyAtPresent_skinId above, so the selection made before the
    // match reaches the role's data.
    EXPECT_EQ(started->roleData->useSkinId().Value(), "1002");
    ASSERT_EQ(started->cardConfigs.size(), 2u);
    EXPECT_EQ(started->cardConfigs[0]->id, "1003");
    EXPECT_EQ(started->cardConfigs[1]->id, "1001");
    ASSERT_EQ(started->cardDatas.size(), 2u);
    for (const auto& card : started->cardDatas) {
        // Cards begin at level 1 while the role above begins at 0, and their skin "1001" is
        // independent of the role's "1002".
        EXPECT_EQ(card->lv().Value(), 1);
        EXPECT_EQ(card->useSkinId().Value(), "1001");
        EXPECT_FALSE(card->isUse().Value());
    }
    EXPECT_FALSE(HomeScene::Home::Instance());

    // Emptied so that the comparison below sees nothing but what the way home adds.
    journal.clear();
    Game()->GotoHome();
    EXPECT_EQ(CurrentPage(), "LoadPage");
    ASSERT_TRUE(RunUntil([this] { return CurrentPage() == "HomePage"; }, 2));
    EXPECT_EQ(ActiveScene(), "Home");
    // The entry names the scene active at the moment of the call: "Home" shows that the stage is
    // torn down after the change, not while its own scene is still up.
    EXPECT_EQ(journal, (std::vector<std::string>{"teardown in Home"})) << "the stage goes after its scene";
    EXPECT_TRUE(HomeScene::Home::Instance());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GameMgrTest, AnEmptyLoadoutStartsAMatchWithoutCards) {
    ASSERT_TRUE(Boot());
    // The record is collected directly, without a scene change; the role is filled in even when
    // the loadout has no cards.
    std::shared_ptr<GameStartConfig> config = Game()->CollectStageCfg();
    EXPECT_TRUE(config->cardConfigs.empty());
    EXPECT_TRUE(config->cardDatas.empty());
    EXPECT_EQ(config->roleConfig->id, "E1001");
}

TEST_F(GameMgrTest, ALoadoutCardWithNoModelIsAMissingKeyNamingIt) {
    ASSERT_TRUE(Boot());
    struct Restore {
        // The list is static, so a destructor clears it on each way out of the test, including an
        // early return from a failed ASSERT.
        ~Restore() { UINumericalValueControl::arrayList.clear(); }
    } restore;
    // 1001 exists and 4242 does not, so the collection gets past a good card before it fails, and
    // the message has to name the second.
    UINumericalValueControl::arrayList = {1001, 4242};
    try {
        Game()->CollectStageCfg();
        // Reached when nothing was thrown; an exception of another type passes the catch below and
        // fails the test as well.
        FAIL() << "expected MissingKey";
    } catch (const engine::MissingKey& failure) {
        EXPECT_STREQ(failure.what(), "GameMgr.CollectStageCfg: no card [4242]");
    }
    // A good loadout after the failed one has to give exactly one card, which shows that nothing
    // of the aborted collection was kept.
    UINumericalValueControl::arrayList = {1003};
    std::shared_ptr<GameStartConfig> config = Game()->CollectStageCfg();
    ASSERT_EQ(config->cardConfigs.size(), 1u);
    EXPECT_EQ(config->cardConfigs[0]->id, "1003");
}

TEST_F(GameMgrTest, TapsVibrateOnlyForStylesWithTheVibrateBitWhileVibrationIsOn) {
    ASSERT_TRUE(Boot());
    auto vibrate = std::make_shared<CountingVibrateCtrler>();
    // The counting controller replaces the platform's, so a vibration becomes a number that can be
    // checked.
    PlatformTools::InitVibrate(vibrate);
    Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
    ASSERT_TRUE(home);
    // The first tap counts because this button has the default style, which carries the vibrate
    // bit.
    EXPECT_EQ(home->startGameBtn->style(), GameMgr::kDefaultBtnStyle);
    EXPECT_EQ(home->startGameBtn->TapRecord().uiOwner->Name(), "HomePage(Clone)");

    home->startGameBtn->EnumTouch();
    EXPECT_EQ(vibrate->heavy, 1);

    Ref<engine::SceneObject> quiet = engine::SceneObject::CreateWith<engine::RectTransform>("Quiet");
    Ref<UIButton> button = quiet->AddComponent<UIButton>();
    // This button differs from the home button in its style, SE0, which lacks the vibrate bit; the
    // count has to stay at 1 after its tap.
    button->AddClick(UIButton::Callback([] {}), static_cast<int>(GameMgr::UIBtnStyle::SE0));
    button->EnumTouch();
    EXPECT_EQ(vibrate->heavy, 1);

    // Same button and style as the first tap, but with the saved switch off: the count stays at 1,
    // so both conditions are needed.
    Game()->data().isVibrate.Value(false);
    home->startGameBtn->EnumTouch();
    EXPECT_EQ(vibrate->heavy, 1);
}

TEST_F(GameMgrTest, TheSavedSoundSwitchMutesTheAudioAndIsSharedWithAudioSources) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(AudioSourceSwitch::isSound);
    // The addresses are compared, not the values: audio sources look at the saved switch itself
    // and so follow a later change without being told.
    EXPECT_EQ(AudioSourceSwitch::isSound.get(), &Game()->data().isSound);
    EXPECT_TRUE(Game()->isSound());
    // One write to the saved value has to show in two places, the manager's own answer and the
    // mute of the audio.
    Game()->data().isSound.Value(false);
    EXPECT_FALSE(Game()->isSound());
    EXPECT_TRUE(Game()->audio()->mute());
}

TEST_F(GameMgrTest, ARewardedVideoRunsThroughTheAndroidBridgeOfTheRunningGame) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Game()->ad);
    int rewarded = 0;
    // The callback counts instead of setting a flag, so a reward given twice would be noticed by
    // the check for exactly 1.
    Game()->ad->ShowRewardVideo(AdSlot::DrawCard, engine::Box(std::string("SilverBlue")), [&] { ++rewarded; });
    EXPECT_TRUE(Ui()->inputBlock->ActiveSelf()) << "the screens wait for the answer";
    ASSERT_TRUE(RunUntil([&] { return rewarded > 0; }, 3)) << "the simulated ad host answers after a second";
    EXPECT_EQ(rewarded, 1);
    // The block has to be lifted again once the answer is in, or the screens would take no more
    // input.
    EXPECT_FALSE(Ui()->inputBlock->ActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[AdSuccessCallBack]"));
}

}  // namespace
}  // namespace Orvane::testing
