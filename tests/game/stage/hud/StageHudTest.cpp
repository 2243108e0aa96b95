// The stage HUD in the game: a match reached from the home page, headless.
#include "tests/game/support/MatchFixture.h"
#include "game/screens/panels/StageEndPanel.h"
#include "game/stage/hud/Main.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "game/shell/common/UIName.h"
#include "framework/app/ui/ChoosePanel.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using PlayStage::Stage;

// Plays real matches through the game's pages, taps widgets through the event system and reads
// texts and visibility back. Many checks follow a change with no frame between, so they also
// require the HUD to react at once.
class StageHudTest : public MatchFixture {
protected:
    // Asks for the whole chain of parents, so a widget under a hidden panel counts as not shown
    // even if its own flag is set.
    static bool Shown(const engine::Component& c) { return c.Owner().ActiveInHierarchy(); }
    static bool Shown(const engine::SceneObject& o) { return o.ActiveInHierarchy(); }
    // A tap at the centre of the component's rectangle, through the event system: whatever lies on top takes it.
    static void Tap(const engine::Component& c) {
        // The component must sit on a RectTransform, because the cast is not checked.
        engine::EventSystem::Current()->Tap(
            engine::EventSystem::ScreenPointOf(static_cast<const engine::RectTransform&>(c.GetTransform())));
    }
    Ref<ChoosePanel> Choose() { return Ui()->GetPage<ChoosePanel>(UIMgr::CommonUIName::ChoosePanel); }
    // Errors and exceptions logged so far.
    std::vector<std::string> Faults() const {
        // Errors come first and exceptions after them, so the list is not in the order of logging.
        std::vector<std::string> faults;
        for (engine::LogLevel level : {engine::LogLevel::Error, engine::LogLevel::Exception})
            for (const std::string& text : log.Texts(level)) faults.push_back(text);
        return faults;
    }
};

// The player's side, by the role played.
struct Side {
    // The role's id, as the match is started with it.
    const char* role;
    bool escaper;
};

class StageHudSideTest : public StageHudTest, public ::testing::WithParamInterface<Side> {};

INSTANTIATE_TEST_SUITE_P(Sides, StageHudSideTest, ::testing::Values(Side{"E1001", true}, Side{"H1001", false}),
                         [](const ::testing::TestParamInfo<Side>& info) {
                             // Names the two cases Escaper and Hunter, where the default would be
                             // their index.
                             return std::string(info.param.escaper ? "Escaper" : "Hunter");
                         });

TEST_P(StageHudSideTest, TheOpeningShowsTheBannerOfThePlayersSideAndTheHudComesWithTheStart) {
    const Side& c = GetParam();
    Ref<Stage> stage = GotoMatch(c.role);
    ASSERT_TRUE(stage && stage->ui);
    Ref<PlayStage::UI::Main> hud = stage->ui;
    ASSERT_TRUE(hud->anime && hud->canvas);
    EXPECT_TRUE(Shown(*hud->anime)) << "the overlay during the flight";
    // Compared with the side itself, so each case checks both that its own banner shows and that
    // the other one does not.
    EXPECT_EQ(Shown(*hud->anime->escaperAnmn), c.escaper);
    EXPECT_EQ(Shown(*hud->anime->hunterAnmn), !c.escaper);
    EXPECT_FALSE(Shown(*hud->canvas)) << "no HUD before the start";

    // Polled for up to 12 seconds, since the opening has to play out before the start.
    ASSERT_TRUE(RunUntil([&] { return Shown(*hud->canvas); }, 12)) << "the HUD shows at the start";
    EXPECT_FALSE(Shown(*hud->anime));
    // The banners' own flags are read here: with the overlay hidden, Shown would be false for them
    // in any case.
    EXPECT_FALSE(hud->anime->escaperAnmn->Owner().ActiveSelf());
    EXPECT_FALSE(hud->anime->hunterAnmn->Owner().ActiveSelf());

    stage->Giveup();
    // No frame is stepped in between, so giving up has to hide the HUD at once.
    EXPECT_FALSE(Shown(*hud->canvas)) << "hidden again at the end";
}

TEST_F(StageHudTest, TheCoinsFollowThePlayersModelUntilTheEnd) {
    Ref<Stage> stage = StartMatch("E1001");
    ASSERT_TRUE(stage);
    PlayStage::Role::Model& model = *stage->ctx.player->model;
    EXPECT_EQ(stage->ui->coinTxt->text, fmt::format("{}", model.coin.Value())) << "at once";
    model.coin.Value(345);
    EXPECT_EQ(stage->ui->coinTxt->text, "345");
    // Zero must be written as a digit and not leave the text empty.
    model.coin.Value(0);
    EXPECT_EQ(stage->ui->coinTxt->text, "0");
    stage->Giveup();
    // The player's model outlives the end of the match and can still change; the HUD must have
    // stopped listening by then.
    model.coin.Value(999);
    EXPECT_EQ(stage->ui->coinTxt->text, "0") << "no longer followed after the end";
}

TEST_F(StageHudTest, TheKeyGuideLightsKeyByKeyAndShowsTheEscapeBannerWhenTheDoorsCanOpen) {
    Ref<Stage> stage = StartMatch("E1001");
    ASSERT_TRUE(stage);
    Ref<PlayStage::UI::TargetGuide> guide = stage->ui->targetGuide;
    ASSERT_TRUE(guide);
    ASSERT_EQ(guide->keyIcons.size(), static_cast<std::size_t>(stage->keyNeed));
    // Lets the row's layout place the icons before their positions are compared.
    StepFrames(1);
    // Starts at 1 because each icon is compared with the one before it.
    for (std::size_t i = 1; i < guide->keyIcons.size(); ++i) {
        EXPECT_EQ(guide->keyIcons[i]->GetTransform().GetSiblingIndex(), i) << "in a row after the first";
        EXPECT_GT(guide->keyIcons[i]->GetTransform().Position().x, guide->keyIcons[i - 1]->GetTransform().Position().x);
    }
    // A key counts as lit when its icon carries the guide's lit sprite; the lists below therefore
    // need a match of three keys.
    auto lit = [&] {
        std::vector<bool> out;
        for (const Ref<engine::Image>& icon : guide->keyIcons) out.push_back(icon->sprite == guide->lightKeySp);
        return out;
    };
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Shown(*guide->escpFx));
    Stage::model().gettedKey.Value(1);
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
    Stage::model().gettedKey.Value(2);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Shown(*guide->escpFx));
    Stage::model().gettedKey.Value(3);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true}));
    // Having all the keys is not enough for the banner; it waits for the change of phase below.
    EXPECT_FALSE(Shown(*guide->escpFx));
    Stage::model().phase.Value(PlayStage::Phase::UnlockDoor);
    EXPECT_TRUE(Shown(*guide->escpFx)) << "the escape doors can be opened";
}

TEST_P(StageHudSideTest, AnEscaperAnswersKeyBoxesWithTheTimingGameAndAHunterNeverSeesIt) {
    const Side& c = GetParam();
    Ref<Stage> stage = StartMatch(c.role);
    ASSERT_TRUE(stage);
    Ref<PlayStage::UI::UnlockPanel> panel = stage->ui->unlockPanel;
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Shown(*panel));
    // A hunter's role has no timing game to call, and the panel must also stay hidden while the
    // match runs on for a while.
    if (!c.escaper) {
        EXPECT_EQ(stage->ctx.player->unlockCtrler, nullptr);
        AdvanceSeconds(3);
        EXPECT_FALSE(Shown(*panel));
        return;
    }
    // The role reaches the panel through this pointer, so it must be the very object the HUD
    // holds.
    ASSERT_EQ(stage->ctx.player->unlockCtrler, panel.Get());
    std::vector<PlayStage::UnlockRsl> answers;
    // Asked through the role's pointer and not on the panel, so the link between the two is tested
    // as well.
    stage->ctx.player->unlockCtrler->OnUnlock([&](PlayStage::UnlockRsl r) { answers.push_back(r); }, 1);
    EXPECT_TRUE(Shown(*panel));
    AdvanceSeconds(0.3);
    Tap(*panel);
    // Only the number of answers is checked, not which one, since that depends on where the dial
    // stood at the tap.
    EXPECT_EQ(answers.size(), 1u) << "the tap on the HUD answers";
    EXPECT_FALSE(Shown(*panel));
}

TEST_F(StageHudTest, TheHomeButtonAsksAndYesGivesUpOnTheRoadHome) {
    Ref<Stage> stage = StartMatch("E1001");
    ASSERT_TRUE(stage);
    Tap(*stage->ui->homeBtn);
    Ref<ChoosePanel> choose = Choose();
    ASSERT_TRUE(choose && Shown(*choose));
    // The title reads "Back to home", the message asks whether to go back to the home page, and
    // the buttons say "Yes" and "No".
    EXPECT_EQ(choose->titleTxt->text, "回到首页");
    EXPECT_EQ(choose->msgTxt->text, "是否回到首页");
    EXPECT_EQ(choose->yesBtnTxt->text, "是");
    EXPECT_EQ(choose->noBtnTxt->text, "否");
    AdvanceSeconds(1);
    EXPECT_FALSE(stage->isEnd()) << "the match goes on while the dialog is open";
    Tap(*choose->noBtn);
    // The dialog gets up to 2 seconds to go, so a closing animation does not fail the test.
    EXPECT_TRUE(RunUntil([&] { return !Shown(*choose); }, 2)) << "no closes the dialog";
    EXPECT_FALSE(stage->isEnd());

    // Asks a second time, which also shows that answering no leaves the button and the dialog
    // usable.
    Tap(*stage->ui->homeBtn);
    ASSERT_TRUE(Shown(*Choose()));
    AdvanceSeconds(0.5);
    Tap(*Choose()->yesBtn);
    EXPECT_TRUE(stage->isEnd()) << "yes gives up";
    Ref<UI::StageEndPanel> end;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Fetched again on every poll, as the panel need not exist at first; the last result
            // stays in end for the tap below.
            end = Ui()->GetPanel<UI::StageEndPanel>(UIName::StageEndPanel);
            return end && Shown(*end);
        },
        5))
        << "the stage-end panel follows";
    AdvanceSeconds(1);  // the panel's entrance
    Tap(*end->returnBtn);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Home" && CurrentPage() == "HomePage"; }, 10)) << "home";
}

TEST_F(StageHudTest, TheVideoGuideButtonOpensTheStageVideoGuide) {
    Ref<Stage> stage = StartMatch("E1001");
    ASSERT_TRUE(stage);
    Tap(*stage->ui->videoGuideBtn);
    StepFrames(1);
    Ref<UIBase> guide = Ui()->GetPanel(UIName::StageVideoGuidePanel);
    ASSERT_TRUE(guide);
    EXPECT_TRUE(Shown(*guide));
}

TEST_F(StageHudTest, AHudThatGoesFirstLeavesTheMatchNothingToCall) {
    Ref<Stage> stage = StartMatch("E1001");
    ASSERT_TRUE(stage);
    Ref<PlayStage::RoleBase> player = stage->ctx.player;
    // Starting the match may have logged something already, so only what comes after this count is
    // held against the HUD.
    const std::size_t before = Faults().size();
    // Only the HUD goes, while stage and player live on. The coin change and the giving up below
    // would both reach into it if either still held on.
    engine::Destroy(stage->ui->Owner());
    StepFrames(1);
    EXPECT_EQ(player->unlockCtrler, nullptr) << "the player's role lets go of the timing game";
    player->model->coin.Value(77);
    stage->Giveup();
    StepFrames(1);
    const std::vector<std::string> faults = Faults();
    // Whatever is left after skipping the earlier count was logged since, and comparing with an
    // empty list prints those texts on failure.
    EXPECT_EQ(std::vector<std::string>(faults.begin() + static_cast<std::ptrdiff_t>(before), faults.end()),
              std::vector<std::string>{});
}

TEST_F(StageHudTest, AStageThatGoesFirstIsLetGoByTheHud) {
    Ref<Stage> stage = StartMatch("E1001");
    ASSERT_TRUE(stage);
    Ref<PlayStage::UI::Main> hud = stage->ui;
    Ref<PlayStage::RoleBase> player = stage->ctx.player;
    // A copy of the text, to be compared once the stage is gone.
    const std::string coins = hud->coinTxt->text;
    engine::Destroy(stage->Owner());
    StepFrames(1);
    // Neither the HUD nor the player goes with the stage, so both can still be used after it.
    ASSERT_TRUE(hud && player);
    EXPECT_EQ(player->unlockCtrler, nullptr);
    // The model can still notify here; the HUD must have dropped its subscription when the stage
    // went, or the text would turn to 4321.
    player->model->coin.Value(4321);
    EXPECT_EQ(hud->coinTxt->text, coins);
}

}  // namespace
}  // namespace Orvane::testing
