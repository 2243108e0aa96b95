// The patrols of the three phases in the play level: the leg toward the target, the arrival radius that makes the
// hunter pick the next target, and the bound that ends a step whose every candidate lies within that radius.
#include "tests/game/stage/ai/hunter/HunterFixture.h"
#include "game/stage/ai/hunter/states/Phase_Escape.h"
#include "game/stage/ai/hunter/states/Phase_GetKey.h"
#include "game/stage/ai/hunter/states/Phase_UnlockDoor.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/stage/Phase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

namespace States = Role::AI::Hunter::States;

class PatrolTest : public HunterFixture {
protected:
    PatrolTest() { UseLevel(); }

    // Every key box finished but those listed (by index).
    void OnlyOpen(const std::vector<std::size_t>& open) {
        for (std::size_t i = 0; i < stage->keyBoxes.size(); ++i)
            if (std::find(open.begin(), open.end(), i) == open.end()) stage->keyBoxes[i]->isFinish.Value(true);
    }

    // The hunter's AI in phase, patrolling to target i (a key box, or an escape door's anchor).
    HunterAI& Patrol(Phase phase, std::size_t i) {
        Stage::model().phase.Value(phase);
        HunterAI& ai = StartHunter(hunter);
        switch (phase) {
            case Phase::GetKey: Current<States::Phase_GetKey>(ai).keyBox = stage->keyBoxes[i]; break;
            case Phase::UnlockDoor: Current<States::Phase_UnlockDoor>(ai).door = stage->escapeDoors[i]; break;
            case Phase::Escape: Current<States::Phase_Escape>(ai).door = stage->escapeDoors[i]; break;
        }
        Spy(hunter)->sent.clear();
        return ai;
    }
    // What phase's patrol heads for: key box i, or door i's outdoor (UnlockDoor) or indoor (Escape) anchor.
    Vector3 Target(Phase phase, std::size_t i) const {
        switch (phase) {
            case Phase::GetKey: return stage->keyBoxes[i]->GetTransform().Position();
            case Phase::UnlockDoor: return stage->escapeDoors[i]->outdoorAnchor->Position();
            case Phase::Escape: return stage->escapeDoors[i]->indoorAnchor->Position();
        }
        return {};
    }

    static State StateOf(Phase phase) {
        switch (phase) {
            case Phase::GetKey: return State::Phase_GetKey;
            case Phase::UnlockDoor: return State::Phase_UnlockDoor;
            case Phase::Escape: return State::Phase_Escape;
        }
        return State::All_Empty;
    }

    Built hunter;
};

struct RadiusCase {
    Phase phase;
    float reach;   // arrival radius
    float short_;  // how far short of the target the leg ends
    Vector3 from;  // direction of the hunter from the target (unit, open ground)
};

class PatrolRadiusTest : public PatrolTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(PatrolRadiusTest, OutsideTheArrivalRadiusALegIsSentShortOfTheTargetInsideItTheNextTargetIsPicked) {
    const RadiusCase c = GetParam();
    OnlyOpen({0, 2});  // key phase: box 2 and a second one
    const Vector3 target = Target(c.phase, c.phase == Phase::GetKey ? 2 : 0);

    // Just outside: a leg to the point short of the target, on the line from the hunter.
    hunter = Hunter(target + c.from * (c.reach + 0.3f));
    HunterAI& ai = Patrol(c.phase, c.phase == Phase::GetKey ? 2 : 0);
    ai.OnLoop();
    const Ref<SpyNav> nav = Spy(hunter);
    ASSERT_EQ(nav->sent.size(), 1u);
    const Vector3 expected = target + c.from * c.short_;
    EXPECT_NEAR(Flat(nav->sent[0], expected), 0, 0.05f);
    EXPECT_EQ(ai.CurrentState(), StateOf(c.phase));

    // Again the next step while still outside: a leg at every step, moving or not.
    hunter.role->GetTransform().Position(target + c.from * (c.reach + 0.3f));
    nav->sent.clear();
    ai.OnLoop();
    EXPECT_EQ(nav->sent.size(), 1u);
}

TEST_P(PatrolRadiusTest, JustInsideTheArrivalRadiusTheTargetIsReplacedInTheSameStep) {
    const RadiusCase c = GetParam();
    OnlyOpen({0, 2});
    const std::size_t i = c.phase == Phase::GetKey ? 2 : 0;
    const Vector3 target = Target(c.phase, i);
    hunter = Hunter(target + c.from * (c.reach - 0.3f));
    HunterAI& ai = Patrol(c.phase, i);
    const Ref<SpyNav> nav = Spy(hunter);
    int away = 0;
    for (int step = 0; step < 30; ++step) {
        nav->sent.clear();
        ai.OnLoop();
        ASSERT_LE(nav->sent.size(), 1u);
        // A leg is sent only toward the other target (the same one drawn again is left to the next step).
        if (nav->sent.size() == 1) {
            ++away;
            const Vector3 other = Target(c.phase, c.phase == Phase::GetKey ? 0 : 1);
            EXPECT_LT(Flat(nav->sent[0], other), Flat(At(hunter), other)) << "step " << step;
        }
        hunter.role->GetTransform().Position(target + c.from * (c.reach - 0.3f));
    }
    EXPECT_GT(away, 0) << "the other target is drawn sometimes";
}

INSTANTIATE_TEST_SUITE_P(Phases, PatrolRadiusTest,
                         ::testing::Values(RadiusCase{Phase::GetKey, 6.5f, 1.5f, {1, 0, 0}},
                                           RadiusCase{Phase::UnlockDoor, 4, 0, {0, 0, -1}},
                                           RadiusCase{Phase::Escape, 2, 0, {0, 0, 1}}),
                         [](const auto& info) { return std::string(engine::EnumName(info.param.phase)); });

// The mend: a patrol whose every candidate lies within the arrival radius chose again and again within one step,
// for ever. Now it chooses again at most once a step.
struct CrowdCase {
    const char* name;
    Phase phase;
    Vector3 at;  // the hunter
};

class PatrolBoundTest : public PatrolTest, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(PatrolBoundTest, AStepAmongTargetsAllWithinTheArrivalRadiusEndsWithNoLeg) {
    const CrowdCase c = GetParam();
    // The key phase: only boxes 0 and 1 open, box 1 moved beside box 0. The door phases: one escape door.
    OnlyOpen({0, 1});
    stage->keyBoxes[1]->GetTransform().Position(stage->keyBoxes[0]->GetTransform().Position() + Vector3{3, 0, 0});
    stage->escapeDoors.resize(1);
    hunter = Hunter(c.at);
    HunterAI& ai = Patrol(c.phase, 0);
    for (int step = 0; step < 10; ++step) ai.OnLoop();
    EXPECT_TRUE(Spy(hunter)->sent.empty());
    EXPECT_EQ(ai.CurrentState(), StateOf(c.phase));
    EXPECT_FALSE(ai.isSub);
}

INSTANTIATE_TEST_SUITE_P(Crowds, PatrolBoundTest,
                         ::testing::Values(CrowdCase{"TwoBoxesSideBySide", Phase::GetKey, {-16.5f, 0, -7}},
                                           CrowdCase{"OneDoorOutside", Phase::UnlockDoor, {-7, 0, 9.75f}},
                                           CrowdCase{"OneDoorInside", Phase::Escape, {-7, 0, 15.25f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvane::PlayStage::testing
