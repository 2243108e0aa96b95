#include "game/shell/analytics/UBDACtrler.h"

#include "tests/game/support/AnalyticsEvents.h"
#include "tests/game/support/GameFixture.h"
#include "game/screens/pages/HomePage.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/ads/AdSlot.h"
#include "game/shell/analytics/UBDASender.h"
#include "game/shell/analytics/UMCtrler.h"
#include "game/shell/common/GameEvent.h"
#include "game/shell/common/GameStartConfig.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/startup/GameMgr.h"
#include "game/shell/startup/IStageEntry.h"
#include "framework/app/facade/IFrameworkFacade.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::LogLevel;
using engine::Ref;

// Stands in for the stage: keeps every end handler the analytics controller hands it, one a match.
class EndListeningStage final : public IStageEntry {
public:
    explicit EndListeningStage(std::vector<StageEndHandler>& ends) : ends_(ends) {}
    void StartStage(const std::shared_ptr<GameStartConfig>&) override {}
    void TeardownStage() override {}
    void ListenStageEnd(StageEndHandler handler) override { ends_.push_back(std::move(handler)); }

private:
    std::vector<StageEndHandler>& ends_;
};

// The booted game with its own analytics controller; the events file of the test's data folder.
class UBDACtrlerTest : public GameFixture {
protected:
    std::filesystem::path EventsFile() const { return temp.Path() / "analytics.jsonl"; }
    // The events written since the last call.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> all = Events(EventsFile());
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(taken_, all.size())),
                                       all.end());
        taken_ = all.size();
        return fresh;
    }
    // Neither part of the analytics account shows in the log or in the events file.
    void ExpectAccountNowhere() {
        for (const std::string& line : EventLines(EventsFile())) {
            EXPECT_EQ(line.find(kAnalyticsKey), std::string::npos) << line;
            EXPECT_EQ(line.find(kAnalyticsChannel), std::string::npos) << line;
        }
        for (const auto& entry : log.Entries()) {
            EXPECT_EQ(entry.text.find(kAnalyticsKey), std::string::npos) << entry.text;
            EXPECT_EQ(entry.text.find(kAnalyticsChannel), std::string::npos) << entry.text;
        }
    }

private:
    std::size_t taken_ = 0;
};

TEST_F(UBDACtrlerTest, EachTapOfTheMapSendsItsMessageByOwnerAndButtonObjectNames) {
    ASSERT_TRUE(Boot());
    struct Case {
        const char* owner;
        const char* button;
        const char* event;  // none: the tap is not reported
    };
    const std::vector<Case> cases = {
        {"HomePage(Clone)", "NextDayBtn", "button home=次日可领"},
        {"HomePage(Clone)", "SelectBtn", "button home=切换角色"},
        {"HomePage(Clone)", "StartBtn", "button home=开始游戏"},
        {"HomePage(Clone)", "RoleBtn", "button home=角色"},
        {"HomePage(Clone)", "DressBtn", "button home=换装"},
        {"HomePage(Clone)", "CardSetBtn", "button home=道具"},
        {"HomePage(Clone)", "CardDrawBtn", "button home=卡包"},
        {"HomePage(Clone)", "CDBoxBtn", "button home=宝箱"},
        {"NextDayPanel(Clone)", "getAwardBtn", "button nextDay=领取"},
        {"ItemCardPanel(Clone)", "item_use", "button itemCard=使用"},
        {"ItemCardPanel(Clone)", "item_down", "button itemCard=卸下"},
        {"ItemCardPanel(Clone)", "item_detail", "button itemCard=详细"},
        {"ItemCardPanel(Clone)", "get_detail", "button itemCard=详细"},
        {"ItemCardPanel(Clone)", "levelup_item", "button itemCard=升级"},
        {"ItemCardPanel(Clone)", "get_item", "button itemCard=获取"},
        {"DrawCardPanel(Clone)", "Blue_DrawBtn", "button drawCard=银蓝卡包免费开启"},
        {"SkinTryPlayPanel(Clone)", "stp_PlayGameBtn", "button skinTryPlay=直接使用"},
        {"UI-Stage", "HomeBtn", "button stageMain=返回主页"},
        {"UI-Stage", "VideoGuideBtn", "button stageMain=帮助"},
        {"StageEndPanel(Clone)", "ReturnBtn", "button stageEnd=返回大厅"},
        {"StageVideoGuidePanel(Clone)", "ReplayBtn", "guide button=重播"},
        {"StageVideoGuidePanel(Clone)", "SkipBtn", "guide button=跳过"},
        {"StageVideoGuidePanel(Clone)", "CloseBtn", "guide button=关闭"},
        // Exact names only: another screen, a screen not made from its template, another button, another case.
        {"ItemCardPanel(Clone)", "StartBtn", nullptr},
        {"DrawCardPanel(Clone)", "StartBtn", nullptr},
        {"HomePage", "StartBtn", nullptr},
        {"HomePage(Clone)", "startBtn", nullptr},
        {"HomePage(Clone)", "Face", nullptr},
        {"UI-Stage", "ReturnBtn", nullptr},
        {"GuidePanel(Clone)", "SkipBtn", nullptr},
    };
    int tapped = 0;
    for (const Case& c : cases) {
        Ref<engine::SceneObject> owner = engine::SceneObject::CreateWith<engine::RectTransform>(c.owner);
        Ref<engine::SceneObject> object = engine::SceneObject::CreateWith<engine::RectTransform>(c.button);
        object->GetTransform().SetParent(Ref<engine::Transform>(owner->GetTransform()), false);
        Ref<UIButton> button = object->AddComponent<UIButton>();
        button->AddClick(UIButton::Callback([&] { ++tapped; }), owner);
        button->EnumTouch();
        const std::vector<std::string> sent = TakeEvents();
        if (c.event)
            EXPECT_EQ(sent, std::vector<std::string>{c.event}) << c.owner << " / " << c.button;
        else
            EXPECT_TRUE(sent.empty()) << c.owner << " / " << c.button << " sent " << ::testing::PrintToString(sent);
    }
    EXPECT_EQ(tapped, static_cast<int>(cases.size())) << "every button's own action ran too";

    // A button without an owner screen is not reported.
    Ref<engine::SceneObject> loose = engine::SceneObject::CreateWith<engine::RectTransform>("StartBtn");
    Ref<UIButton> button = loose->AddComponent<UIButton>();
    button->AddClick(UIButton::Callback([] {}), Ref<engine::SceneObject>());
    button->EnumTouch();
    EXPECT_TRUE(TakeEvents().empty());
    ExpectAccountNowhere();
}

TEST_F(UBDACtrlerTest, ARewardedVideoIsReportedWhenCalledAndOnlyASuccessAsPlayedSuccessfully) {
    ASSERT_TRUE(Boot());
    struct Case {
        const char* name;
        AdSlot slot;
        engine::Box arg;
        engine::AdOutcome outcome;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"treasure box",
         AdSlot::CdBox,
         {},
         engine::AdOutcome::Success,
         {"rwVideoAd call=CdBox", "rwVideoAd success=CdBox"}},
        {"purple pack",
         AdSlot::DrawCard,
         std::string("DeadPurple"),
         engine::AdOutcome::Success,
         {"rwVideoAd call=DrawCard-DeadPurple", "rwVideoAd success=DrawCard-DeadPurple"}},
        {"skin trial",
         AdSlot::TrySkinDress,
         std::string("H1001-1002"),
         engine::AdOutcome::Success,
         {"rwVideoAd call=TrySkinDress-H1001-1002", "rwVideoAd success=TrySkinDress-H1001-1002"}},
        {"failed load",
         AdSlot::DrawCard,
         std::string("SilverBlue"),
         engine::AdOutcome::LoadFailure,
         {"rwVideoAd call=DrawCard-SilverBlue"}},
        {"time-out", AdSlot::CdBox, {}, engine::AdOutcome::NoAnswer, {"rwVideoAd call=CdBox"}},
        {"answer after the time-out", AdSlot::NextDay, {}, engine::AdOutcome::LateAnswer, {"rwVideoAd call=NextDay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Platform::Current().Simulation().adOutcome = c.outcome;
        int rewarded = 0;
        Game()->ad->ShowRewardVideo(c.slot, c.arg, [&] { ++rewarded; });
        EXPECT_EQ(TakeEvents(), std::vector<std::string>{c.events.front()}) << "reported when asked";
        ASSERT_TRUE(RunUntil([&] { return !Ui()->inputBlock->ActiveSelf(); }, 50)) << "the request ends";
        if (c.outcome == engine::AdOutcome::LateAnswer) AdvanceSeconds(20);  // the stale answer comes and goes
        EXPECT_EQ(rewarded, c.outcome == engine::AdOutcome::Success ? 1 : 0);
        const std::vector<std::string> rest(c.events.begin() + 1, c.events.end());
        EXPECT_EQ(TakeEvents(), rest);
    }

    // A full-screen video is never reported, whatever its result.
    engine::Platform::Current().Simulation().adOutcome = engine::AdOutcome::Success;
    bool ended = false;
    Game()->ad->ShowFullScreenVideo(AdSlot::FullScreen, engine::Box(std::string("x")), [&] { ended = true; });
    ASSERT_TRUE(RunUntil([&] { return ended; }, 5));
    EXPECT_TRUE(TakeEvents().empty());
    ExpectAccountNowhere();
}

TEST_F(UBDACtrlerTest, AMatchReportsItsChoicesAtItsStartAndThePlayersStatusAtItsEnd) {
    ASSERT_TRUE(Boot());
    std::vector<IStageEntry::StageEndHandler> ends;  // one subscription a match, as the stage would hold it
    GameMgr::InstallStage(std::make_unique<EndListeningStage>(ends));

    UINumericalValueControl::arrayList = {1001, 1003};
    UINumericalValueControl::standbyAtPresent_skinId = "1002";
    Game()->CollectStageCfg();
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"stage role=E1001", "stage roleSkin=1002", "stage itemCards=疾跑,火箭筒"}));
    ASSERT_EQ(ends.size(), 1u) << "the end is listened to once the choices are out";
    // The stage reports the status the player's role had when End was raised (for an exit: still Alive).
    ends[0]("Alive");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"stage end=Alive"});

    // The next match: no cards, a hunter.
    UINumericalValueControl::arrayList.clear();
    UINumericalValueControl::standbyAtPresent_skinId = "default";
    Game()->data().usingRoleId.Value("H1001");
    Game()->CollectStageCfg();
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"stage role=H1001", "stage roleSkin=default", "stage itemCards="}));
    ASSERT_EQ(ends.size(), 2u);
    ends[1]("Locking");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"stage end=Locking"});
    ExpectAccountNowhere();
}

TEST_F(UBDACtrlerTest, TheBootAndAStageRoundTripWriteTheirEventsAndNothingElse) {
    ASSERT_TRUE(Boot());
    EXPECT_FALSE(std::filesystem::exists(EventsFile())) << "the boot taps nothing and plays nothing";
    EXPECT_EQ(UBDA::Sender::onUbdaEventSend.Count(), 1u) << "one forwarder listens";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[UBDACtrler][ctor]"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[UMCtrler][ctor][end]"));

    // Home: the start button.
    Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
    ASSERT_TRUE(home);
    home->startGameBtn->EnumTouch();
    UINumericalValueControl::arrayList = {1003};
    UINumericalValueControl::standbyAtPresent_skinId = "1001";
    // To the play scene and back: a first match opens the stage's video guide, which closes on the way home.
    Game()->GotoStage();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Stage_001" && CurrentPage() == "EmptyPage"; }, 3));
    Game()->GotoHome();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Home" && CurrentPage() == "HomePage"; }, 3));

    // The first match opens with the stage video guide, which going home closes.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"button home=开始游戏", "stage role=E1001", "stage roleSkin=1001",
                                                      "stage itemCards=火箭筒", "guide step=进入战斗引导",
                                                      "guide step=结束战斗引导"}));
    const std::vector<std::string> lines = EventLines(EventsFile());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], R"({"seq":1,"event":"button","attributes":{"home":"开始游戏"}})");
    ExpectAccountNowhere();
    EXPECT_FALSE(log.Contains(LogLevel::Error, "analytics"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "analytics"));
}

TEST_F(UBDACtrlerTest, AnUnwritableEventsFileLogsOneErrorAndTheGameGoesOn) {
    std::filesystem::create_directories(EventsFile());  // a folder where the file should be
    ASSERT_TRUE(Boot());
    Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
    ASSERT_TRUE(home);
    home->startGameBtn->EnumTouch();
    home->startGameBtn->EnumTouch();
    Game()->GotoStage();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Stage_001" && CurrentPage() == "EmptyPage"; }, 3));
    Game()->GotoHome();
    ASSERT_TRUE(RunUntil([&] { return CurrentPage() == "HomePage"; }, 3)) << "analytics never stops play";
    std::size_t errors = 0;
    for (const auto& entry : log.Entries())
        if (entry.level >= LogLevel::Error && entry.text.find("analytics") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics: can not write"));
}

// ==== without the game ====

// The smallest application root: an event centre and nothing else.
class BareFacade final : public IFrameworkFacade {
public:
    EventCenter<engine::Box>& ec() override { return ec_; }
    engine::Ref<UIMgr> ui() const override { return {}; }
    engine::Ref<UIMgr> ui3d() const override { return {}; }
    engine::Ref<UIMgr> ui2d() const override { return {}; }
    engine::Ref<engine::Camera> uiCamera() const override { return {}; }
    std::shared_ptr<AudioMgr> audio() const override { return {}; }
    bool isSound() const override { return true; }
    bool isVibrate() const override { return false; }

private:
    EventCenter<engine::Box> ec_;
};

class UBDACtrlerAloneTest : public ShellFixture {
protected:
    UBDACtrlerAloneTest() { LoadShippedConfig(); }
    ~UBDACtrlerAloneTest() override { GameMgr::InstallStage(nullptr); }

    void Install(std::string key) {
        engine::PlatformSettings settings;
        settings.analytics.appKey = std::move(key);
        settings.analytics.channel = "alone";
        engine::Platform::Install({.settings = settings, .dataDir = temp.Path()});
    }
    std::shared_ptr<GameStartConfig> Match() {
        auto config = std::make_shared<GameStartConfig>();
        config->roleConfig = Config::Role::Base::Dict().at("H1001");
        config->roleData = Data::Role::Base::CreateSimple(0, "1003");
        config->cardConfigs = {Config::ItemCard::Base::Dict().at("1007"), Config::ItemCard::Base::Dict().at("1002"),
                               Config::ItemCard::Base::Dict().at("1005")};
        return config;
    }

    BareFacade facade;
};

TEST_F(UBDACtrlerAloneTest, WithoutAForwarderTheGameGoesOnAndNothingIsRecorded) {
    Install("");
    UBDACtrler ctrler(facade);
    EXPECT_EQ(ctrler.um(), nullptr);
    EXPECT_EQ(UBDA::Sender::onUbdaEventSend.Count(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "the analytics SDK did not start"));

    facade.ec().Emit(GameEvent::OnStageInit, engine::Box(Match()));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "analytics.jsonl"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "no warning at every message";
}

TEST_F(UBDACtrlerAloneTest, ItsSubscriptionsGoWithItAndALateEndReachesNothing) {
    Install("0a0b0c0d0e0f101112131415");
    std::vector<IStageEntry::StageEndHandler> ends;
    GameMgr::InstallStage(std::make_unique<EndListeningStage>(ends));
    {
        UBDACtrler ctrler(facade);
        EXPECT_EQ(UBDA::Sender::onUbdaEventSend.Count(), 1u);
        facade.ec().Emit(GameEvent::OnStageInit, engine::Box(Match()));
        ASSERT_EQ(ends.size(), 1u);
    }
    EXPECT_EQ(UBDA::Sender::onUbdaEventSend.Count(), 0u);
    ends[0]("Dead");  // a stage that outlived the controller
    facade.ec().Emit(GameEvent::OnStageInit, engine::Box(Match()));
    EXPECT_EQ(
        Events(temp.Path() / "analytics.jsonl"),
        (std::vector<std::string>{"stage role=H1001", "stage roleSkin=1003", "stage itemCards=方块,手雷,医疗箱"}));
}

}  // namespace
}  // namespace Orvane::testing
