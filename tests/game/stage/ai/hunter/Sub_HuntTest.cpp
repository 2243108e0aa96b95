// The chase of a standing escaper: the leg past it, the shot when it lies ahead of the body, the give-up beyond
// 5 units, and no shot from a downed hunter.
#include "game/stage/ai/hunter/states/Sub_Hunt.h"

#include "tests/game/stage/ai/hunter/HunterFixture.h"
#include "game/stage/stage/Phase.h"
#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Role::AI::Hunter::States::Sub_Hunt;

class SubHuntTest : public HunterFixture {
protected:
    SubHuntTest() {
        UseFloor();
        hunter = Hunter({0, 0, 0});
        attacks = std::make_shared<CountingAttake>();
        hunter.role->atkCtrler = attacks;
    }

    // The hunter's AI chasing an escaper standing at escaperAt, its body facing north (+z).
    HunterAI& Chase(Vector3 escaperAt) {
        escaper = Escaper(escaperAt);
        hunter.role->body->Rotation(engine::Quaternion::identity);
        HunterAI& ai = StartHunter(hunter);
        ai.OnLoop();  // the patrol's check sees the escaper
        EXPECT_EQ(ai.CurrentState(), State::Sub_Hunt);
        EXPECT_EQ(Ctx(ai).targetRole, escaper.role);
        return ai;
    }

    Built hunter, escaper;
    std::shared_ptr<CountingAttake> attacks;
};

struct LegCase {
    float distance;  // of the escaper, straight north of the hunter
    float L;         // the leg's length past the escaper (negative: short of it)
};

class SubHuntLegTest : public SubHuntTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(SubHuntLegTest, EachLegEndsNearThePointLUnitsPastTheEscaperOnTheLineFromTheHunter) {
    const LegCase c = GetParam();
    HunterAI& ai = Chase({0, 0, c.distance});
    const Ref<SpyNav> nav = Spy(hunter);
    const Vector3 p{0, 0, c.distance + c.L};
    float farthest = 0;
    for (int i = 0; i < 40; ++i) {
        nav->sent.clear();
        ai.OnLoop();
        ASSERT_EQ(nav->sent.size(), 1u) << "one leg a step";
        const Vector3 q = nav->sent[0];
        EXPECT_NEAR(q.y, 0, 0.1f) << "on the floor";
        const float off = Flat(q, p);
        EXPECT_LE(off, std::abs(c.L) * 0.5f + 1e-3f) << "step " << i;
        farthest = std::max(farthest, off);
    }
    EXPECT_GT(farthest, std::abs(c.L) * 0.25f) << "the random offset is used";
    if (c.L < 0) {
        // One unit short of the escaper, on the hunter's side: never past it.
        EXPECT_LT(nav->sent.back().z, c.distance + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, SubHuntLegTest,
                         ::testing::Values(LegCase{0.9f, -1}, LegCase{1.5f, 3}, LegCase{1.99f, 3}, LegCase{2.5f, 10},
                                           LegCase{4.9f, 10}));

TEST_F(SubHuntTest, ALegPointOffTheMeshIsReplacedByARandomPointALegLengthFromTheHunter) {
    // Near the floor's east edge, with the escaper east of the hunter: 10 past it is off the floor.
    hunter.role->GetTransform().Position({26, 0, 0});
    HunterAI& ai = Chase({28.5f, 0, 0});
    const Ref<SpyNav> nav = Spy(hunter);
    for (int i = 0; i < 20; ++i) {
        nav->sent.clear();
        ai.OnLoop();
        ASSERT_EQ(nav->sent.size(), 1u);
        EXPECT_LT(nav->sent[0].x, 30.0f) << "on the floor";
        EXPECT_NEAR(Flat(nav->sent[0], {26, 0, 0}), 10, 1.0f) << "within a sample of 10 units from the hunter";
    }
}

struct ShotCase {
    float degrees;     // of the escaper off the body's forward direction
    double low, high;  // share of steps with a shot
};

class SubHuntShotTest : public SubHuntTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SubHuntShotTest, AnEscaperAheadOfTheBodyIsShotAtWithAChanceFallingToNoneAt30Degrees) {
    const ShotCase c = GetParam();
    const float rad = c.degrees * 3.14159265f / 180;
    HunterAI& ai = Chase({3 * std::sin(rad), 0, 3 * std::cos(rad)});
    attacks->count = 0;
    constexpr int kSteps = 400;
    for (int i = 0; i < kSteps; ++i) ai.OnLoop();
    const double share = static_cast<double>(attacks->count) / kSteps;
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
}

INSTANTIATE_TEST_SUITE_P(Angles, SubHuntShotTest,
                         ::testing::Values(ShotCase{0, 1, 1}, ShotCase{2.5f, 1, 1}, ShotCase{16.5f, 0.42, 0.58},
                                           ShotCase{30, 0, 0}, ShotCase{90, 0, 0}, ShotCase{180, 0, 0}));

TEST_F(SubHuntTest, ADownedHunterChasesOnButDoesNotShoot) {
    HunterAI& ai = Chase({0, 0, 3});
    Knock(hunter);
    ASSERT_EQ(hunter.role->model->status.Value(), Role::Status::Knocked);
    ASSERT_FALSE(hunter.role->model->enableAttack.Value());
    attacks->count = 0;
    Spy(hunter)->sent.clear();
    for (int i = 0; i < 20; ++i) ai.OnLoop();
    EXPECT_EQ(attacks->count, 0) << "the attack gate is closed";
    EXPECT_EQ(Spy(hunter)->sent.size(), 20u) << "the chase goes on";
    EXPECT_EQ(ai.CurrentState(), State::Sub_Hunt);
}

// The step that gives the escaper up still walks toward it, so that a hunter standing 5 to 7 units from an escaper
// that stands too comes closer instead of taking and dropping it for ever.
TEST_F(SubHuntTest, AnEscaperSixUnitsAwayIsGivenUpAfterALegTowardItAndTheHunterLooksAgainAfterHalfToOneSecond) {
    HunterAI& ai = Chase({0, 0, 6});
    const Ref<SpyNav> nav = Spy(hunter);
    nav->sent.clear();
    const engine::Vector3 from = hunter.role->GetTransform().Position();
    ai.OnLoop();
    ASSERT_EQ(nav->sent.size(), 1u) << "the step that gives up sends its leg";
    EXPECT_GT(nav->sent[0].z - from.z, 6.0f) << "toward the escaper and past it";
    EXPECT_FALSE(Ctx(ai).targetRole);
    EXPECT_EQ(ai.CurrentState(), State::All_Empty);
    EXPECT_TRUE(ai.isSub);
    const double t0 = engine::Time::Now();
    ASSERT_TRUE(RunUntil([&] { return ai.CurrentState() != State::All_Empty; }, 2));
    EXPECT_EQ(ai.CurrentState(), State::Phase_GetKey);
    EXPECT_FALSE(ai.isSub);
    EXPECT_GE(engine::Time::Now() - t0, 0.5 - 1e-6);
    EXPECT_LE(engine::Time::Now() - t0, 1.0 + kDt + 1e-6);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
