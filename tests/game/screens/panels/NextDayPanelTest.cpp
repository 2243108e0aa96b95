/*
 * Drives the next-day panel from the home page through its two offers: a rewarded video that lends
 * a hunter skin for one match, and a login reward that gives the skin for good. Each test boots
 * the home screen, puts an escaper with loadouts for both sides in place, opens the panel by its
 * button and taps the offer. The fixture listens for the stage-init event and keeps the match
 * configuration it carries, so the tests can compare what the match received with what was saved.
 * The simulated date chooses the offer, and the simulated ad outcome decides how the video ends.
 */
#include "game/screens/panels/NextDayPanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "tests/game/support/AnalyticsEvents.h"
#include "game/screens/home/Home.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/pages/HomePage.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/common/GameEvent.h"
#include "game/shell/common/GameStartConfig.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ModelRole.h"
#include "game/shell/model/RoleMgr.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using namespace std::chrono_literals;

// The two dates are one day apart, so the second is the earliest day that can count as later than
// the first.
constexpr std::chrono::year_month_day kFirstDay = 2026y / std::chrono::December / 27;
constexpr std::chrono::year_month_day kNextDay = 2026y / std::chrono::December / 28;

class NextDayPanelTest : public HomeScreensFixture {
protected:
    // The player as an escaper in an owned skin, with loadouts of both sides.
    void SetUpPlayer() {
        // The ownership key is the role id followed by the skin id: "E1001" and "1003" give
        // "E10011003". The tests read the hunter's skin the same way, as "H10011002".
        UIFunctionRealization::SaveBoolData("E10011003", true);
        UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::roleSkin, "E|1001|1003");
        UIFunctionRealization::Skin_SetRoleId("E1001");
        UIFunctionRealization::Skin_SetSkinId("E1001", "1003");
        UINumericalValueControl::atPresentCamp = "E";
        // The hunter list is deliberately out of numeric order, so the later checks also show that
        // the order of the cards is kept up to the match.
        Game()->data().UserSData.HunterList = {1003, 1001};
        Game()->data().UserSData.EscaperList = {1002, 1004, 1005};
        // The game must already be booted here, since the handler is registered on its event
        // centre. Holding the shared pointer keeps the configuration alive after the event has
        // been handled.
        Game()->ec().On(GameEvent::OnStageInit, EventCenter<engine::Box>::Handler([this](const engine::Box& e) {
                            match = e.As<std::shared_ptr<GameStartConfig>>();
                        }));
    }
    Ref<UI::NextDayPanel> Open() {
        EXPECT_TRUE(TapOn(Ui()->curPage(), "NextDayBtn"));
        return Ui()->GetPanel<UI::NextDayPanel>(UIName::NextDayPanel);
    }
    // Both conditions are needed: the event supplies the configuration, and the scene check waits
    // until the stage is really active.
    bool MatchStarted() {
        return RunUntil([this] { return match && ActiveScene() == "Stage_001"; });
    }
    // Reads through the match pointer, so call it only after MatchStarted has returned true.
    std::vector<std::string> MatchCards() const {
        std::vector<std::string> ids;
        for (const auto& c : match->cardConfigs) ids.push_back(c->id);
        return ids;
    }
    static bool Shown(const Ref<UIButton>& b) { return b->Owner().ActiveSelf(); }
    static std::string OnStand() {
        // Destroyed children can still be listed under the stand, so they are skipped. The result
        // is empty for no live model and also for several, so a model left behind by a skin change
        // fails the comparison too.
        engine::Transform& stand = *HomeScene::Home::Instance()->roleMeshRoot;
        std::vector<std::string> live;
        for (std::size_t i = 0; i < stand.ChildCount(); ++i)
            if (!stand.Child(i)->Owner().IsDestroyed()) live.push_back(stand.Child(i)->Owner().Name());
        return live.size() == 1 ? live[0] : std::string();
    }
    engine::AndroidSimulation& Ads() { return engine::Platform::Current().Simulation(); }
    std::string RoleSkin() { return GetEngine().Prefs().GetString("roleSkin_S"); }

    // Null until a stage-init event arrives; the failed-video test relies on this to show that no
    // match began.
    std::shared_ptr<GameStartConfig> match;
};

// The day of the first visit: the video is offered; it lends skin 1002 of the hunter for one match, with the
// hunter loadout, and saves the hunter with the skin it owns and wears (never the escaper's skin id).
TEST_F(NextDayPanelTest, OnTheFirstDayAVideoLendsTheSkinForAMatch) {
    SetLocalDate(kFirstDay);
    ASSERT_TRUE(BootHome());
    SetUpPlayer();
    // The hunter wears 1001, which differs from both the lent 1002 and the escaper's 1003, so the
    // saved value shows which skin it came from.
    Role::Mgr::myModels().at("H1001")->data->useSkinId().Value("1001");
    Ref<UI::NextDayPanel> panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->TitleTxt->text, "次日永久获得");
    EXPECT_TRUE(Shown(panel->lookVideoBtn));
    EXPECT_TRUE(panel->NoticeTxt->ActiveSelf());
    EXPECT_FALSE(Shown(panel->getAwardBtn));
    EXPECT_EQ(panel->stp_playerCampText->text, "追捕者");
    EXPECT_EQ(panel->stp_playerNameText->text, "忍法者");
    ASSERT_TRUE(panel->skinData);
    EXPECT_TRUE(panel->PlayerHead->sprite);
    EXPECT_EQ(panel->m_CurrentSkillList, (std::vector<std::int32_t>{1003, 1001}));
    // Two loadout cards make cell 1 the last with a model and cell 2 the first without one. The
    // lock boundary is separate: cell 3 is open though the loadout doesn't reach it, and cell 4 is
    // locked.
    ASSERT_EQ(panel->ItemList.size(), 6u);
    EXPECT_TRUE(panel->ItemList[1]->Model());
    EXPECT_FALSE(panel->ItemList[2]->Model());
    EXPECT_FALSE(panel->ItemList[3]->LockObject->ActiveSelf());
    EXPECT_TRUE(panel->ItemList[4]->LockObject->ActiveSelf());
    ASSERT_EQ(panel->m_RawImage->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(panel->m_RawImage->GetTransform().Child(0)->Owner().Name(), "1002(Clone)");

    // The outcome has to be set before the tap that asks for the video.
    Ads().adOutcome = engine::AdOutcome::Success;
    ASSERT_TRUE(TapOn(panel, "lookVideoBtn"));
    EXPECT_FALSE(panel->lookVideoBtn->Enabled());
    ASSERT_TRUE(RunUntil([&] { return !panel->Owner().ActiveSelf(); }, 3));
    EXPECT_EQ(OnStand(), "1002(Clone)");
    EXPECT_EQ(Game()->data().usingRoleId.Value(), "H1001");
    // The saved choice keeps the worn skin 1001, while the stand and the standby skin id already
    // show the lent 1002.
    EXPECT_EQ(RoleSkin(), "H|1001|1001");
    EXPECT_EQ(UINumericalValueControl::standbyAtPresent_skinId, "1002");
    ASSERT_TRUE(MatchStarted());
    EXPECT_EQ(match->roleConfig->id, "H1001");
    EXPECT_EQ(match->roleData->useSkinId().Value(), "1002");
    EXPECT_EQ(MatchCards(), (std::vector<std::string>{"1003", "1001"}));
    EXPECT_FALSE(UIFunctionRealization::GetBoolData("GetSkin"));
    EXPECT_FALSE(UIFunctionRealization::GetBoolData("H10011002")) << "lent, not given";
    // The match's role data says 1002 while the stored model still says 1001, so the loan must not
    // be written through to the player's own record.
    EXPECT_EQ(Role::Mgr::myModels().at("H1001")->data->useSkinId().Value(), "1001");
    EXPECT_TRUE(panel->lookVideoBtn->Enabled());
    const std::vector<std::string> events = Events(temp.Path() / "analytics.jsonl");
    EXPECT_NE(std::find(events.begin(), events.end(), "rwVideoAd call=TrySkinDress"), events.end());
}

// A later day: the skin is a login reward, given for good, and the match starts in it; the home page no longer
// offers the panel.
TEST_F(NextDayPanelTest, OnALaterDayTheSkinIsGivenForGood) {
    SetLocalDate(kFirstDay);
    ASSERT_TRUE(BootHome());
    SetUpPlayer();
    // The date moves only after the boot, so the panel opens on a later day than the one the game
    // started on.
    SetLocalDate(kNextDay);
    Ref<UI::NextDayPanel> panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->TitleTxt->text, "登录奖励");
    EXPECT_FALSE(Shown(panel->lookVideoBtn));
    EXPECT_FALSE(panel->NoticeTxt->ActiveSelf());
    EXPECT_TRUE(Shown(panel->getAwardBtn));

    ASSERT_TRUE(TapOn(panel, "getAwardBtn"));
    EXPECT_EQ(panel->getAwardBtn->TapRecord().uiOwner->Name(), "NextDayPanel(Clone)");
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_TRUE(UIFunctionRealization::GetBoolData("GetSkin"));
    EXPECT_TRUE(UIFunctionRealization::GetBoolData("H10011002"));
    EXPECT_EQ(RoleSkin(), "H|1001|1002");
    EXPECT_EQ(Game()->data().usingRoleId.Value(), "H1001");
    EXPECT_EQ(Role::Mgr::myModels().at("H1001")->data->useSkinId().Value(), "1002");
    EXPECT_EQ(UINumericalValueControl::useSkin_PATH, "Home/Role/Skin/H1001/1002");
    ASSERT_TRUE(MatchStarted());
    EXPECT_EQ(match->roleConfig->id, "H1001");
    EXPECT_EQ(match->roleData->useSkinId().Value(), "1002");
    EXPECT_EQ(MatchCards(), (std::vector<std::string>{"1003", "1001"}));
    const std::vector<std::string> events = Events(temp.Path() / "analytics.jsonl");
    EXPECT_NE(std::find(events.begin(), events.end(), "button nextDay=领取"), events.end());

    // Going back home after the match checks that the button stays hidden on a newly shown home
    // page.
    Game()->GotoHome();
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home" && CurrentPage() == "HomePage"; }));
    EXPECT_FALSE(Ui()->GetPage<UI::HomePage>(UIName::HomePage)->NextDayBtn->Owner().ActiveSelf());
    EXPECT_EQ(UIFunctionRealization::NextDayGetData(), 2);
}

// A video that fails or is never answered leaves the player on the panel with the video button usable; the
// video that then succeeds saves the hunter with a configured skin.
TEST_F(NextDayPanelTest, AFailedVideoLeavesTheVideoButtonUsable) {
    struct Case {
        engine::AdOutcome outcome;
        double wait;
    };
    // Each wait must outlast the time the game takes to give up: 1.5 s covers a load failure,
    // while an unanswered request needs the much longer 46 s.
    const Case cases[] = {{engine::AdOutcome::LoadFailure, 1.5}, {engine::AdOutcome::NoAnswer, 46}};
    SetLocalDate(kFirstDay);
    ASSERT_TRUE(BootHome());
    SetUpPlayer();
    // The hunter's own saved skin is no skin of its configuration: it must not reach the saved choice.
    Role::Mgr::myModels().at("H1001")->data->useSkinId().Value("../x");
    Ref<UI::NextDayPanel> panel = Open();
    ASSERT_TRUE(panel);
    // Both cases run on the same open panel, so the second tap also depends on the first failure
    // having enabled the button again.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.outcome));
        Ads().adOutcome = c.outcome;
        ASSERT_TRUE(TapOn(panel, "lookVideoBtn"));
        EXPECT_FALSE(panel->lookVideoBtn->Enabled());
        AdvanceSeconds(c.wait);
        EXPECT_TRUE(panel->lookVideoBtn->Enabled());
        EXPECT_TRUE(panel->Owner().ActiveInHierarchy());
        EXPECT_FALSE(match);
        // A failed video must leave the saved choice and the role in use exactly as SetUpPlayer
        // left them.
        EXPECT_EQ(RoleSkin(), "E|1001|1003");
        EXPECT_EQ(Game()->data().usingRoleId.Value(), "E1001");
    }
    Ads().adOutcome = engine::AdOutcome::Success;
    ASSERT_TRUE(TapOn(panel, "lookVideoBtn"));
    ASSERT_TRUE(MatchStarted());
    EXPECT_EQ(match->roleData->useSkinId().Value(), "1002");
    // The unusable "../x" is replaced by "default" in the saved choice, while the match still gets
    // the lent 1002.
    EXPECT_EQ(RoleSkin(), "H|1001|default");
}

}  // namespace
}  // namespace Orvane::testing
