/*
 * Plays the step between the home page's start button and a match, on the booted game and with
 * simulated video ads. A test boots home first, then saves a side and skin through Choose and
 * fills the card lists, and only then opens the panel by a real tap. A stage event hands the match
 * configuration to the fixture, which the tests compare with what was saved. The handler must be
 * registered before the tap that starts the match, or the configuration goes by unrecorded.
 */
#include "game/screens/panels/SkinTryPlayPanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "tests/game/support/AnalyticsEvents.h"
#include "game/screens/cards/CardViews.h"
#include "game/screens/home/UIFunctionRealization.h"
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
#include <memory>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;

class SkinTryPlayPanelTest : public HomeScreensFixture {
protected:
    // The player's side, role 1001 and skin, as saved by the screens before.
    void Choose(const char* camp, const char* skin) {
        // The saved text splits side, role and skin with bars, while the role calls below take
        // side and role joined. Choose("E", "1003") saves "E|1001|1003" and sets skin 1003 on role
        // E1001. The saved text, the role data and the static side value are separate stores, so
        // they are set together to agree.
        UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::roleSkin,
                                                   std::string(camp) + "|1001|" + skin);
        UIFunctionRealization::Skin_SetRoleId(std::string(camp) + "1001");
        UIFunctionRealization::Skin_SetSkinId(std::string(camp) + "1001", skin);
        UINumericalValueControl::atPresentCamp = camp;
    }
    Ref<UI::SkinTryPlayPanel> Open() {
        // EXPECT rather than ASSERT, since a gtest ASSERT can't be used in a function that returns
        // a value; callers check the returned panel instead. The start button is looked for on the
        // current page, so the home page must be showing.
        EXPECT_TRUE(TapOn(Ui()->curPage(), "StartBtn"));
        AdvanceSeconds(0.5);
        return Ui()->GetPanel<UI::SkinTryPlayPanel>(UIName::SkinTryPlayPanel);
    }
    // Records the match the next GotoStage builds.
    void WatchMatch() {
        // The handler keeps a shared pointer, so the configuration can still be read once the
        // stage is running.
        Game()->ec().On(GameEvent::OnStageInit, EventCenter<engine::Box>::Handler([this](const engine::Box& e) {
                            match = e.As<std::shared_ptr<GameStartConfig>>();
                        }));
    }
    bool MatchStarted() {
        // Waits for both signs, the recorded configuration and the active stage scene, so the
        // checks after it don't depend on which comes first.
        return RunUntil([this] { return match && ActiveScene() == "Stage_001"; });
    }
    std::vector<std::string> MatchCards() const {
        std::vector<std::string> ids;
        // Reads match without a null check: call this only after MatchStarted has returned true.
        // The order of the cards is kept.
        for (const auto& c : match->cardConfigs) ids.push_back(c->id);
        return ids;
    }
    enum class Slot { Card, Empty, Lock };
    static std::vector<Slot> Row(const Ref<UI::SkinTryPlayPanel>& panel) {
        std::vector<Slot> row;
        for (const Ref<UI::BottomItemCard>& cell : panel->ItemList) {
            // The lock is looked at first, so a locked cell counts as Lock whether or not it holds
            // a model.
            if (cell->LockObject->ActiveSelf()) {
                row.push_back(Slot::Lock);
            } else {
                row.push_back(cell->Model() ? Slot::Card : Slot::Empty);
            }
        }
        return row;
    }
    static std::string Preview(const Ref<UI::SkinTryPlayPanel>& panel) {
        engine::Transform& under = panel->m_RawImage->GetTransform();
        // A name is given only for exactly one child. No preview, or a second one left beside the
        // first, gives an empty name and fails the comparison.
        return under.ChildCount() == 1 ? under.Child(0)->Owner().Name() : std::string();
    }
    engine::AndroidSimulation& Ads() { return engine::Platform::Current().Simulation(); }
    UserSkillListData& Lists() { return Game()->data().UserSData; }

    // Null until the stage event arrives, which is also how a test tells that no match was
    // started.
    std::shared_ptr<GameStartConfig> match;
};

// The side's texts, icon, loadout row and the preview of skin 1001 of the role.
TEST_F(SkinTryPlayPanelTest, ShowsTheSidesLoadoutAndTheTrialSkin) {
    struct Case {
        const char* camp;
        std::vector<std::int32_t> cards;
        const char* campText;
        const char* nameText;
        std::vector<Slot> row;
    };
    using S = Slot;
    // The hunter's two cards leave two open places before two locks; the escaper's five cards fill
    // five places before a single lock.
    const Case cases[] = {
        {"H", {1001, 1003}, "追捕者", "忍法者", {S::Card, S::Card, S::Empty, S::Empty, S::Lock, S::Lock}},
        {"E",
         {1002, 1004, 1005, 1006, 1007},
         "逃生者",
         "迅逸者",
         {S::Card, S::Card, S::Card, S::Card, S::Card, S::Lock}},
    };
    ASSERT_TRUE(BootHome());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camp);
        Choose(c.camp, "default");
        // Both lists are filled for either side, so a panel that read the wrong side's list would
        // show the wrong cards.
        Lists().HunterList = {1001, 1003};
        Lists().EscaperList = {1002, 1004, 1005, 1006, 1007};
        Ref<UI::SkinTryPlayPanel> panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->Owner().ActiveInHierarchy());
        EXPECT_EQ(panel->stp_playerCampText->text, c.campText);
        EXPECT_EQ(panel->stp_playerNameText->text, c.nameText);
        EXPECT_EQ(Row(panel), c.row);
        EXPECT_EQ(panel->m_CurrentSkillList, c.cards);
        EXPECT_EQ(Preview(panel), "1001(Clone)");
        EXPECT_FLOAT_EQ(panel->m_RawImage->GetTransform().Child(0)->LocalScale().x, 200);
        Ref<engine::Image> icon =
            UI::CardViews::Part<engine::Image>(panel->downImage_Parent->GetTransform(), "stp_playerIcon");
        ASSERT_TRUE(icon->sprite);
        // The preview wears skin 1001, but the shared skin values must still name the saved one,
        // "default".
        EXPECT_EQ(UINumericalValueControl::standbyAtPresent_skinId, "default");
        EXPECT_EQ(UINumericalValueControl::useSkin_PATH,
                  std::string("Prefab/Home/Role/Skin/") + c.camp + "1001/default");
        // Closing slides it out and switches it off; the UI manager is not told and shows it again.
        ASSERT_TRUE(TapOn(panel, "CloseBtn"));
        AdvanceSeconds(0.5);
        EXPECT_FALSE(panel->Owner().ActiveSelf());
        // The preview's own switch is read, not just the effect of its parent being off.
        EXPECT_FALSE(panel->m_RawImage->GetTransform().Child(0)->Owner().ActiveSelf());
    }
}

// Both ways into the match hand the row's cards and the match skin over and start the stage: the play button in
// the current skin (or one lent before), the video in skin 1001 without changing the saved skin.
TEST_F(SkinTryPlayPanelTest, PlayAndASuccessfulVideoStartTheMatch) {
    struct Case {
        const char* button;
        bool lent;  // a trial skin ("1002") waits from the dressing page
        const char* matchSkin;
    };
    // The saved skin is 1003 throughout, so each source has its own number: 1003 is the current
    // skin, 1002 the lent one and 1001 the video's. The last row shows that the video's skin wins
    // over a lent one.
    const Case cases[] = {
        {"stp_PlayGameBtn", false, "1003"},
        {"stp_PlayGameBtn", true, "1002"},
        {"stp_VideoBtn", false, "1001"},
        {"stp_VideoBtn", true, "1001"},
    };
    ASSERT_TRUE(BootHome());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.lent ? " lent" : ""));
        // Each case ends inside the stage, so from the second on the game must return to the home
        // page, where Open finds its start button.
        if (ActiveScene() != "Home") {
            Game()->GotoHome();
            ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home" && CurrentPage() == "HomePage"; }));
        }
        Ads().adOutcome = engine::AdOutcome::Success;
        // The key joins role E1001 and skin 1003, the same pair that Choose saves next.
        UIFunctionRealization::SaveBoolData("E10011003", true);
        Choose("E", "1003");
        // Deliberately not in ascending order, so a hand-over that sorted the cards would fail
        // below.
        Lists().EscaperList = {1004, 1001};
        // The flag and the waiting skin are set in every case, so neither carries over from the
        // case before.
        UIFunctionRealization::isSkinSetDefaultBlock = c.lent;
        UINumericalValueControl::standbyAtPresent_skinId = c.lent ? "1002" : "";
        // Without the reset, the configuration of the previous case would satisfy the wait before
        // the new one arrived.
        match.reset();
        WatchMatch();
        Ref<UI::SkinTryPlayPanel> panel = Open();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(TapOn(panel, c.button));
        ASSERT_TRUE(MatchStarted());
        EXPECT_EQ(match->roleConfig->id, "E1001");
        EXPECT_EQ(match->roleData->useSkinId().Value(), c.matchSkin);
        EXPECT_EQ(MatchCards(), (std::vector<std::string>{"1004", "1001"}));
        EXPECT_EQ(UINumericalValueControl::arrayList, (std::vector<std::int32_t>{1004, 1001}));
        EXPECT_FALSE(UIFunctionRealization::isSkinSetDefaultBlock) << "the lent skin is used up";
        // The match may wear 1001 or 1002, yet both the saved text and the role's own data must
        // stay at 1003.
        EXPECT_EQ(GetEngine().Prefs().GetString("roleSkin_S"), "E|1001|1003");
        EXPECT_EQ(Role::Mgr::myModels().at("E1001")->data->useSkinId().Value(), "1003");
        EXPECT_TRUE(panel->stp_VideoBtn->Enabled());
    }
    // The events file covers all four cases, so the count of 2 also shows that the two play-button
    // cases asked for no video.
    const std::vector<std::string> events = Events(temp.Path() / "analytics.jsonl");
    EXPECT_NE(std::find(events.begin(), events.end(), "button skinTryPlay=直接使用"), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), "rwVideoAd call=TrySkinStart"), 2) << "one per video case";
}

// A video that fails or is never answered leaves the player on the panel with both buttons usable.
TEST_F(SkinTryPlayPanelTest, AFailedVideoLeavesThePanelUsable) {
    struct Case {
        engine::AdOutcome outcome;
        double wait;
    };
    // A load failure is answered soon; with no answer at all the panel has to give up by itself,
    // hence the far longer wait.
    const Case cases[] = {{engine::AdOutcome::LoadFailure, 1.5}, {engine::AdOutcome::NoAnswer, 46}};
    ASSERT_TRUE(BootHome());
    Choose("E", "default");
    WatchMatch();
    Ref<UI::SkinTryPlayPanel> panel = Open();
    ASSERT_TRUE(panel);
    // The panel is not reopened between the cases, so the second tap also proves that the button
    // recovered from the first failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.outcome));
        Ads().adOutcome = c.outcome;
        ASSERT_TRUE(TapOn(panel, "stp_VideoBtn"));
        // Read before time is advanced, while the ad is still pending.
        EXPECT_FALSE(panel->stp_VideoBtn->Enabled()) << "while the video runs";
        AdvanceSeconds(c.wait);
        EXPECT_TRUE(panel->stp_VideoBtn->Enabled());
        EXPECT_TRUE(panel->Owner().ActiveInHierarchy());
        EXPECT_EQ(ActiveScene(), "Home");
        EXPECT_FALSE(match);
    }
    // Both buttons still lead into the match: the video once it succeeds.
    Ads().adOutcome = engine::AdOutcome::Success;
    ASSERT_TRUE(TapOn(panel, "stp_VideoBtn"));
    ASSERT_TRUE(MatchStarted());
    EXPECT_EQ(match->roleData->useSkinId().Value(), "1001");
}

// A failed video must leave no trial skin behind: the play button then starts the match in the
// saved "default", not in 1001.
TEST_F(SkinTryPlayPanelTest, ThePlayButtonStillWorksAfterAFailedVideo) {
    ASSERT_TRUE(BootHome());
    Choose("H", "default");
    WatchMatch();
    Ref<UI::SkinTryPlayPanel> panel = Open();
    ASSERT_TRUE(panel);
    Ads().adOutcome = engine::AdOutcome::LoadFailure;
    ASSERT_TRUE(TapOn(panel, "stp_VideoBtn"));
    // Lets the load failure come back before the other button is tapped.
    AdvanceSeconds(1.5);
    ASSERT_TRUE(TapOn(panel, "stp_PlayGameBtn"));
    ASSERT_TRUE(MatchStarted());
    EXPECT_EQ(match->roleConfig->id, "H1001");
    EXPECT_EQ(match->roleData->useSkinId().Value(), "default");
}

}  // namespace
}  // namespace Orvane::testing
