/*
 * Opens the stage's test scenes by name and checks how they play: the item-card scene's match,
 * coins, hunter draw and removal, and the movement scene's keyboard walk and jump. The item-card
 * tests share one order: load the scene, set the fields of its test component, then step one
 * frame, which builds the match from them. After that, ScenePlayer leads to the role under test.
 * Waits are counted in frames of kDt, not in real time.
 */
#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/card/ItemCardBase.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "game/stage/test/NavBakeHelper.h"
#include "game/stage/test/TestCCCtrler.h"
#include "game/stage/test/TestItemCardConfig.h"
#include "game/shell/model/ItemCardMgr.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Demo::TestItemCardConfig;

// The stage's test scenes loaded by name, as `orvane --scene NAME` opens them: no game manager.
class TestScenesTest : public LevelFixture {
protected:
    TestScenesTest() {
        // The reset comes first, so the card types are installed on a manager without leftovers
        // from an earlier test.
        Orvane::ItemCard::Mgr::Reset();
        ItemCard::Base::InstallTypes(engine::ClassRegistry::Global());
    }
    ~TestScenesTest() override {
        // Key states outlive a test, so a check that stops a test while a key is down would
        // otherwise leave it held for the next one.
        engine::Input::Reset();
        StageEntry::Teardown();
        Orvane::ItemCard::Mgr::Reset();
    }

    // Loads the item-card scene; set changes its test component before it starts.
    Ref<TestItemCardConfig> LoadItemCardScene() {
        // An ASSERT cannot be used in a function that returns a value, so a failed load is only
        // recorded here and callers must check the returned Ref.
        EXPECT_TRUE(GetEngine().Scenes().LoadScene("Test_ItemCard"));
        Ref<engine::SceneObject> holder = engine::SceneObject::Find("/TestItemCardConfig");
        return holder ? holder->GetComponent<TestItemCardConfig>() : Ref<TestItemCardConfig>();
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none:
    // 5.1 s at 30 frames a second is 153 frames.
    void RunSeconds(double seconds) { StepFrames(static_cast<int>(seconds / kDt + 0.5)); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        // One more check after the last step, so a condition that this step fulfils still counts.
        return done();
    }
    // Reaches the player through the role that the HUD input steers; the result is null while
    // there is no stage or no such input, so callers assert it.
    static Ref<RoleBase> ScenePlayer() {
        Ref<Stage> stage = Stage::Instance();
        return stage && stage->ctx.uiInput ? stage->ctx.uiInput->role : Ref<RoleBase>();
    }
    static std::vector<Orvane::ItemCard::Type> Cards(const RoleBase& role) {
        std::vector<Orvane::ItemCard::Type> kinds;
        for (const auto& [kind, ctrler] : role.cards) kinds.push_back(kind);
        return kinds;
    }
};

TEST_F(TestScenesTest, TheItemCardScenePlaysAMatchWith500CoinsAnd100MoreEvery5Seconds) {
    Ref<TestItemCardConfig> test = LoadItemCardScene();
    ASSERT_TRUE(test);
    test->randomLineUp = false;
    test->lineup = Lineup::Escaper;
    StepFrames(1);
    Ref<Stage> stage = Stage::Instance();
    ASSERT_TRUE(stage);
    ASSERT_NE(stage->ctrler(), nullptr) << "the match is built on the level's stage";
    EXPECT_EQ(stage->ctx.hunters.size(), 1u);
    EXPECT_EQ(stage->ctx.escapers.size(), 4u);
    Ref<RoleBase> player = ScenePlayer();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isEscaper());
    EXPECT_EQ(Cards(*player).size(), 4u) << "four random cards";
    EXPECT_EQ(player->model->cards.front()->data->lv().Value(), 2);
    EXPECT_EQ(stage->ctx.uiInput->items.size(), 4u) << "one HUD button per card";
    EXPECT_EQ(test->playerCoin(), nullptr) << "no coins before the match starts";

    // Stops at the first frame with coins, which makes that frame the zero point of the waits
    // below.
    ASSERT_TRUE(RunUntil([&] { return test->playerCoin() != nullptr; }, 8)) << "the opening ends in Start";
    EXPECT_EQ(player->model->coin.Value(), 500);
    // A tenth of a second over one period: the first 100 coins have arrived and the second are not
    // yet due. The next 5 s end at 10.1 s, just past the second payment.
    RunSeconds(5.1);
    EXPECT_EQ(player->model->coin.Value(), 600);
    RunSeconds(5);
    EXPECT_EQ(player->model->coin.Value(), 700);
    stage->Giveup();
    EXPECT_EQ(test->playerCoin(), nullptr);
    // Longer than one 5 s period, so an interval still running would have raised the 700 to 800.
    RunSeconds(6);
    EXPECT_EQ(player->model->coin.Value(), 700) << "the end stops the coins";
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// A hunter's random draw repeats until it holds the RPG card; a count that can never hold it is refused
// instead of drawn for ever.
struct HunterCase {
    // The number of random cards asked for, and whether a match is expected from it.
    int count;
    bool built;
};
class TestItemCardHunterTest : public TestScenesTest, public ::testing::WithParamInterface<HunterCase> {};

TEST_P(TestItemCardHunterTest, AHunterTestDrawsTheRpgOrIsRefused) {
    Ref<TestItemCardConfig> test = LoadItemCardScene();
    ASSERT_TRUE(test);
    test->randomLineUp = false;
    test->lineup = Lineup::Hunter;
    test->randomCardCount = GetParam().count;
    StepFrames(1);
    Ref<Stage> stage = Stage::Instance();
    ASSERT_TRUE(stage);
    if (!GetParam().built) {
        EXPECT_EQ(stage->ctrler(), nullptr) << "no match";
        const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        // Must stop the test on a mismatch, because the next check reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "[TestItemCardConfig] a hunter draws cards until they hold the RPG card, which " +
                                 std::to_string(GetParam().count) +
                                 " random card(s) of the list never do: no match "
                                 "is built");
        return;
    }
    ASSERT_NE(stage->ctrler(), nullptr);
    Ref<RoleBase> player = ScenePlayer();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isHunter());
    const std::vector<Orvane::ItemCard::Type> cards = Cards(*player);
    EXPECT_EQ(cards.size(), static_cast<std::size_t>(GetParam().count));
    EXPECT_NE(std::find(cards.begin(), cards.end(), Orvane::ItemCard::Type::RPG), cards.end());
    EXPECT_TRUE(player->gunCard) << "the hunter carries its gun";
}

INSTANTIATE_TEST_SUITE_P(Counts, TestItemCardHunterTest,
                         ::testing::Values(HunterCase{0, false}, HunterCase{-1, false}, HunterCase{1, true},
                                           HunterCase{3, true}),
                         [](const auto& info) {
                             // Test names may not hold a minus sign, so a negative count is
                             // written as 100 minus itself: -1 gives "Refuses101", while 3 gives
                             // "Draws3".
                             return (info.param.built ? "Draws" : "Refuses") +
                                    std::to_string(info.param.count < 0 ? 100 - info.param.count : info.param.count);
                         });

TEST_F(TestScenesTest, ARemovedTestComponentLeavesNoStageSubscriptionOrCoinIntervalBehind) {
    struct Case {
        const char* name;
        double removeAfter;  // seconds after the load; the match starts 5 s in
    };
    // One removal falls before the match starts and one between the start and the first extra
    // coins, so both the waiting subscription and the running interval are covered.
    for (const Case c : {Case{"before the start", 1}, Case{"during the match", 6}}) {
        SCOPED_TRACE(c.name);
        Ref<TestItemCardConfig> test = LoadItemCardScene();
        ASSERT_TRUE(test);
        test->lineup = Lineup::Escaper;
        test->randomLineUp = false;
        StepFrames(1);
        Ref<RoleBase> player = ScenePlayer();
        ASSERT_TRUE(player);
        RunSeconds(c.removeAfter);
        // Taken just before the removal, so any later change must come from something the
        // component left behind.
        const std::int32_t before = player->model->coin.Value();
        engine::Destroy(Ref<engine::Component>(test));
        StepFrames(1);
        ASSERT_FALSE(test);
        // In the second case this runs from 6 s to 18 s, across the payments due at about 10 s and
        // 15 s.
        RunSeconds(12);  // past the start and two coin periods
        EXPECT_EQ(player->model->coin.Value(), before) << "nothing of the test runs after it";
        Stage::Instance()->Giveup();  // an End with nobody of the test listening
        StepFrames(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
    }
}

TEST_F(TestScenesTest, TheMovementSceneWalksItsControllerFromTheKeyboard) {
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Test_CC"));
    Ref<engine::SceneObject> walker = engine::SceneObject::Find("/Walker");
    ASSERT_TRUE(walker);
    Ref<Demo::TestCCCtrler> cc = walker->GetComponent<Demo::TestCCCtrler>();
    ASSERT_TRUE(cc && cc->cc && cc->body);
    // The start point is read only after this, so the fall to the floor does not count as
    // movement.
    StepFrames(30);  // settles on the floor
    const Vector3 from = walker->GetTransform().Position();
    engine::Input::KeyEvent(engine::KeyCode::D, true);
    StepFrames(30);
    EXPECT_TRUE(cc->isMoving);
    const Vector3 moved = walker->GetTransform().Position() - from;
    // A second at moveSpeed, less the axis's ramp from 0 to 1 at the start.
    EXPECT_GT(moved.x, cc->moveSpeed * 0.8f);
    EXPECT_LE(moved.x, cc->moveSpeed + 1e-3f);
    EXPECT_NEAR(moved.z, 0, 1e-3f);
    EXPECT_GT(cc->body->Forward().x, 0.99f) << "the body looks along the step";
    engine::Input::KeyEvent(engine::KeyCode::D, false);
    // Half a second for the axis to return to rest after the key is released.
    StepFrames(15);
    EXPECT_FALSE(cc->isMoving);
    // Measured at rest, as the height that both the take-off and the landing are compared with.
    const float ground = walker->GetTransform().Position().y;
    engine::Input::KeyEvent(engine::KeyCode::Space, true);
    StepFrames(1);
    EXPECT_TRUE(cc->_isJumping);
    // The jump must lift the walker more than one unit within this single frame; a gradual rise
    // would fail here.
    EXPECT_GT(walker->GetTransform().Position().y, ground + 1) << "the take-off step";
    engine::Input::KeyEvent(engine::KeyCode::Space, false);
    ASSERT_TRUE(RunUntil([&] { return !cc->_isJumping; }, 20)) << "it lands";
    // The tolerance allows the walker to come to rest slightly above or below its earlier height.
    EXPECT_NEAR(walker->GetTransform().Position().y, ground, 0.05f);
    EXPECT_TRUE(engine::SceneObject::Find("/Floor")->GetComponent<Orvane::NavBakeHelper>());
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
