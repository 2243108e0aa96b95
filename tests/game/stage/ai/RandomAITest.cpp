// The wandering driver: where it sends the role, how often, the escaper's jumps, and what stops it.
#include "game/stage/ai/RandomAI.h"

#include "tests/game/stage/ai/AIFixture.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

// Runs a RandomAI against a role whose spy input keeps the destinations in sent, while a listener
// counts the jumps. Making the AI already sends the first destination where a play area is set, so
// tests that need the area set it beforehand. After that they step frames and compare the spy's
// record with the expected gaps, bounds and stops.
class RandomAITest : public AIFixture {
protected:
    // The play area: 20 x 2 x 10 around (5, 1, 0).
    void UseArea() {
        Ref<engine::SceneObject> area = engine::SceneObject::Create("SceneArea");
        area->GetTransform().Position({5, 1, 0});
        Ref<engine::BoxCollider> box = area->AddComponent<engine::BoxCollider>();
        // Half of each size on either side of the centre gives x -5..15, y 0..2 and z -5..5, the
        // bounds checked on the destinations.
        box->size = {20, 2, 10};
        box->isTrigger = true;
        stage->sceneArea = box;
    }
    // Runs for seconds, noting the game time of each destination sent.
    std::vector<double> SendTimes(const Built& b, double seconds) {
        std::vector<double> times;
        // Destinations sent before the call are skipped, so a caller must add the first one
        // itself.
        std::size_t seen = Spy(b)->sent.size();
        // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when
        // the quotient falls just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
            StepFrames(1);
            for (; seen < Spy(b)->sent.size(); ++seen) times.push_back(engine::Time::Now());
        }
        return times;
    }
};

TEST_F(RandomAITest, AnEscaperIsSentWithinTheAreaEveryThreeToFiveSecondsAndJumpsEveryThreeToTen) {
    UseArea();
    Built b = Role({0, 0, 0});
    int jumps = 0;
    Spy(b)->ListenJumpStart(true, Role::Act::InputAction([&] { ++jumps; }));
    // Read before the AI is made, because its constructor sends the first destination.
    const double start = engine::Time::Now();
    Role::AI::RandomAI ai(Spy(b), b.role);
    ASSERT_EQ(Spy(b)->sent.size(), 1u) << "the first destination goes at once";
    std::vector<double> times{start};
    for (double t : SendTimes(b, 60)) times.push_back(t);
    // The first destination plus 60 / 5 = 12 more at the longest gap.
    ASSERT_GE(times.size(), 13u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 3 - 1e-6);
        // A send is noted at the end of its frame, so a gap may run one frame over 5 s.
        EXPECT_LE(times[i] - times[i - 1], 5 + kDt + 1e-6);
    }
    for (const Vector3& p : Spy(b)->sent) {
        EXPECT_GE(p.x, -5.0f);
        EXPECT_LE(p.x, 15.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 2.0f);
        EXPECT_GE(p.z, -5.0f);
        EXPECT_LE(p.z, 5.0f);
    }
    EXPECT_GE(jumps, 6);   // 60 s at most 10 s apart
    EXPECT_LE(jumps, 20);  // and at least 3 s apart
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(RandomAITest, AHunterWandersButNeverJumps) {
    UseArea();
    Built b = Role({0, 0, 0}, Lineup::Hunter);
    int jumps = 0;
    Spy(b)->ListenJumpStart(true, Role::Act::InputAction([&] { ++jumps; }));
    Role::AI::RandomAI ai(Spy(b), b.role);
    Run(30);
    // 30 s with gaps of at most 5 s gives 6 sends after the first one.
    EXPECT_GE(Spy(b)->sent.size(), 7u);
    EXPECT_EQ(jumps, 0);
}

struct StopCase {
    const char* name;
    std::function<void(RoleBase&, Ref<Stage>&)> stop;
};

class RandomAIStopTest : public RandomAITest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RandomAIStopTest, NothingIsSentAnyMore) {
    UseArea();
    Built b = Role({0, 0, 0});
    int jumps = 0;
    Spy(b)->ListenJumpStart(true, Role::Act::InputAction([&] { ++jumps; }));
    Role::AI::RandomAI ai(Spy(b), b.role);
    // One second is shorter than the shortest gap of 3 s, so no jump and no second destination
    // comes before the stop.
    Run(1);
    GetParam().stop(*b.role, stage);
    StepFrames(1);
    EXPECT_FALSE(ai.isRunning());
    // Counted after the stop, so the first destination does not matter; the 30 s that follow would
    // hold several more.
    const std::size_t sent = Spy(b)->sent.size();
    Run(30);
    EXPECT_EQ(Spy(b)->sent.size(), sent);
    EXPECT_EQ(jumps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RandomAIStopTest,
    ::testing::Values(
        StopCase{"RoleDies", [](RoleBase& r, Ref<Stage>&) { r.model->isDead.Value(true); }},
        StopCase{"RoleLeaves", [](RoleBase& r, Ref<Stage>&) { r.model->isExit.Value(true); }},
        StopCase{"StageGoes", [](RoleBase&, Ref<Stage>& s) { engine::Destroy(Ref<engine::SceneObject>(s->Owner())); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RandomAITest, WithoutAPlayAreaItSaysSoOnceAndSendsNothing) {
    Built b = Role({0, 0, 0}, Lineup::Hunter);
    Role::AI::RandomAI ai(Spy(b), b.role);
    Run(20);
    EXPECT_TRUE(Spy(b)->sent.empty());
    // Exactly one error in 20 s, though several destinations would have been due in that time.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
