// The walk up to a knocked escaper and its catch, and the hunter that stands beside one it cannot catch: it steps
// off and back once, then gives the escaper up until its status changes.
#include "game/stage/ai/hunter/states/Sub_Catch.h"

#include "tests/game/stage/ai/hunter/HunterFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvane::PlayStage::testing {
namespace {

using Role::Status;
using Role::AI::Hunter::States::Sub_Catch;

class SubCatchTest : public HunterFixture {
protected:
    SubCatchTest() { UseFloor(); }

    static Status StatusOf(const Built& b) { return b.role->model->status.Value(); }
    // The destinations sent that lie about kStepAway from at.
    static int StepsAway(const SpyNav& nav, Vector3 at) {
        return static_cast<int>(std::count_if(nav.sent.begin(), nav.sent.end(), [at](Vector3 p) {
            return std::abs(Flat(p, at) - Sub_Catch::kStepAway) < 0.05f;
        }));
    }
};

TEST_F(SubCatchTest, AHunterWalksUpToAKnockedEscaperStandsStillBesideItAndStartsDraggingIt) {
    const Built escaper = Escaper({0, 0, 0});
    const Built hunter = Hunter({3, 0, 0});
    Knock(escaper);
    ASSERT_EQ(StatusOf(escaper), Status::Knocked);
    HunterAI& ai = StartHunter(hunter);
    ASSERT_TRUE(RunUntil([&] { return ai.CurrentState() == State::Sub_Catch; }, 2));
    EXPECT_EQ(Ctx(ai).knockedTargetRole, escaper.role);
    ASSERT_TRUE(RunUntil([&] { return StatusOf(escaper) == Status::BeDrag; }, 6)) << "at " << At(hunter).x;
    EXPECT_EQ(hunter.role->dragingCount(), 1);
    EXPECT_LT(Flat(At(hunter), At(escaper)), 1.5f);
    EXPECT_EQ(StepsAway(*Spy(hunter), At(escaper)), 0) << "no stall";
    ASSERT_TRUE(RunUntil([&] { return ai.CurrentState() == State::Sub_Drag; }, 1.5));
    EXPECT_FALSE(Ctx(ai).knockedTargetRole) << "the caught escaper is no longer a knocked target";
}

// The mend: a hunter standing beside the escaper when it fell is not taken by its range until it leaves and
// enters again; it used to stand there for ever.
TEST_F(SubCatchTest, AHunterBesideAnEscaperWhenItFellStepsOffAfterThreeStepsAndCatchesItOnComingBack) {
    const Built escaper = Escaper({0, 0, 0});
    const Built hunter = Hunter({0.4f, 0, 0});
    Knock(escaper);
    HunterAI& ai = StartHunter(hunter);
    ASSERT_TRUE(RunUntil([&] { return ai.CurrentState() == State::Sub_Catch; }, 2));
    Run(2.5);
    EXPECT_EQ(StatusOf(escaper), Status::Knocked) << "standing beside it catches nothing";
    EXPECT_EQ(StepsAway(*Spy(hunter), At(escaper)), 0) << "not before the third step";
    ASSERT_TRUE(RunUntil([&] { return StatusOf(escaper) == Status::BeDrag; }, 6));
    EXPECT_EQ(StepsAway(*Spy(hunter), At(escaper)), 1) << "it stepped off once";
    EXPECT_FALSE(ai.dropped());
}

// The mend: an escaper let go outside a lock area cannot be caught again while it is down; the hunter used to
// stand beside it for ever.
class SubCatchReleasedTest : public SubCatchTest {
protected:
    // The hunter's AI, after it caught escaper and let it go where it stood.
    HunterAI& CatchAndRelease(const Built& hunter, const Built& escaper) {
        Knock(escaper);
        HunterAI& ai = StartHunter(hunter);
        EXPECT_TRUE(RunUntil([&] { return StatusOf(escaper) == Status::BeDrag; }, 8));
        hunter.role->ReleaseAllDrags();
        EXPECT_EQ(StatusOf(escaper), Status::Knocked);
        Spy(hunter)->sent.clear();
        return ai;
    }
};

TEST_F(SubCatchReleasedTest, TheHunterStepsOffAndBackOnceThenGivesTheEscaperUpUntilItsStatusChanges) {
    const Built escaper = Escaper({0, 0, 0});
    const Built hunter = Hunter({3, 0, 0});
    HunterAI& ai = CatchAndRelease(hunter, escaper);
    ASSERT_TRUE(RunUntil([&] { return ai.CurrentState() == State::Sub_Catch; }, 2));
    ASSERT_TRUE(RunUntil([&] { return ai.CurrentState() == State::Phase_GetKey; }, 15)) << "it gives up";
    EXPECT_EQ(StepsAway(*Spy(hunter), At(escaper)), 1) << "after stepping off and back once";
    EXPECT_EQ(ai.dropped(), escaper.role);
    EXPECT_FALSE(ai.isSub);
    Run(5);
    EXPECT_EQ(ai.CurrentState(), State::Phase_GetKey) << "still given up";
    EXPECT_EQ(StatusOf(escaper), Status::Knocked);

    // Rescued, it is a standing escaper again: chased at the next step.
    escaper.role->SetHP(50);
    ASSERT_EQ(StatusOf(escaper), Status::Alive);
    EXPECT_FALSE(ai.dropped());
    ASSERT_TRUE(RunUntil([&] { return ai.CurrentState() == State::Sub_Hunt; }, 2));
    EXPECT_EQ(Ctx(ai).targetRole, escaper.role);
}

TEST_F(SubCatchReleasedTest, AnEscaperGivenUpDoesNotKeepTheHunterFromAnotherKnockedOne) {
    const Built stuck = Escaper({0, 0, 0});
    const Built other = Escaper({0, 0, 15});  // out of sight
    const Built hunter = Hunter({3, 0, 0});
    HunterAI& ai = CatchAndRelease(hunter, stuck);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(ai.dropped()); }, 15));
    other.role->GetTransform().Position({0, 0, 4});
    Knock(other);
    ASSERT_TRUE(RunUntil([&] { return StatusOf(other) == Status::BeDrag; }, 10));
    EXPECT_EQ(StatusOf(stuck), Status::Knocked);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
