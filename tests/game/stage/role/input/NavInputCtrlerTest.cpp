/*
 * Checks a controller that walks a role along the corners of a path, either given directly or
 * found on a navigation mesh. The first fixture builds matching solid boxes and mesh, then counts
 * start and stop events and records the steering of each move event. Tests set a path or a
 * destination, step frames, and read those records together with the path ps and the corner index
 * pi. The second fixture runs a whole stage, to check that its start gives the roles an AI and
 * that giving up ends it.
 */
#include "game/stage/role/input/NavInputCtrler.h"

#include "tests/game/stage/support/StageFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/ai/escaper/AI.h"
#include "game/stage/ai/hunter/AI.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/reflect/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Role::Act::InputAction;
using Role::Act::MoveInputHandler;
using Role::Act::NavInputCtrler;

// Positions are centres and sizes are full extents. The wall spans x -5 to 5 and z 2.5 to 3.5, so
// it blocks the straight line from the origin to (0, 0, 6).
constexpr Vector3 kWall{0, 1, 3}, kWallSize{10, 2, 1};
constexpr Vector3 kLow{-17, 0.25f, 0}, kLowSize{6, 0.5f, 6};
constexpr Vector3 kHigh{17, 0.75f, 0}, kHighSize{6, 1.5f, 6};

// A floor of 60 x 40 with a wall across the way north of the start, a low platform (top 0.5) in the west and a
// high one (top 1.5) in the east, each solid and on the navigation mesh.
class NavInputCtrlerTest : public StageFixture {
protected:
    NavInputCtrlerTest() {
        Floor();
        // The colliders use the same constants as the mesh. If the two differed, the role would
        // plan a way through something solid or walk round nothing.
        for (auto [at, size] : {std::pair{kWall, kWallSize}, std::pair{kLow, kLowSize}, std::pair{kHigh, kHighSize}}) {
            Ref<engine::SceneObject> box = engine::SceneObject::Create("Box");
            box->GetTransform().Position(at);
            box->AddComponent<engine::BoxCollider>()->size = size;
        }
        engine::NavMesh::Use(Mesh());
        b = MakeRole<NavInputCtrler>({0, 0, 0});
        nav = engine::RefCast<NavInputCtrler>(b.input);
        nav->ListenMoveStart(true, InputAction([this] { ++starts; }));
        nav->ListenMoveStop(true, InputAction([this] { ++stops; }));
        // Keeps the two steering values as x and z; the frame time is dropped.
        nav->ListenMove(true, MoveInputHandler([this](float x, float z, float dt) { moves.push_back({x, 0, z}); }));
    }

    static std::shared_ptr<engine::NavMeshData> Mesh() {
        // Built on the first call and shared by the later tests in the process. That works because
        // it depends only on constants, so a test must not change it.
        static const std::shared_ptr<engine::NavMeshData> mesh = [] {
            engine::NavMeshGeometry g;
            // The box is 1 high and centred at -0.5, which puts the walkable top at height 0. It
            // reaches from -30 to 30 in x and from -20 to 20 in z.
            g.AddBox({0, -0.5f, 0}, {60, 1, 40});
            g.AddBox(kWall, kWallSize);
            g.AddBox(kLow, kLowSize);
            g.AddBox(kHigh, kHighSize);
            engine::NavMeshBuildSettings settings;
            settings.agentRadius = 0.4f;
            return engine::NavMeshData::Build(g, settings);
        }();
        return mesh;
    }

    Vector3 At() const { return b.role->GetTransform().Position(); }
    // Runs frames until the role stands again, at most limit.
    int RunUntilStanding(int limit) {
        int n = 0;
        // pi is -1 while there is no path to follow. The limit keeps a role that never arrives
        // from hanging the test.
        while (nav->pi != -1 && n < limit) {
            StepFrames(1);
            ++n;
        }
        return n;
    }

    Built b;
    Ref<NavInputCtrler> nav;
    int starts = 0, stops = 0;
    std::vector<Vector3> moves;
};

// Each frame moves the steering half of the way to the wanted direction. From 0 towards 1 along z
// that gives 0.5, then 0.75, then 0.875.
TEST_F(NavInputCtrlerTest, SmoothsTheSteeringHalfwayEachFrame) {
    nav->SetPath({{0, 0, 8}});
    StepFrames(3);
    ASSERT_EQ(moves.size(), 3u);
    const float want[] = {0.5f, 0.75f, 0.875f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(moves[i].x, 0, 1e-3) << i;
        EXPECT_NEAR(moves[i].z, want[i], 1e-3) << i;
    }
}

// After 20 frames the steering is practically -1 along z. Halving the way to +1 gives (-1 + 1) / 2
// = 0, then 0.5, then 0.75, so the role slows and turns instead of jumping to the opposite
// direction.
TEST_F(NavInputCtrlerTest, ACornerBehindTurnsTheSteeringOverSeveralFramesInsteadOfFlippingIt) {
    nav->SetPath({{0, 0, -30}});
    StepFrames(20);
    moves.clear();
    nav->SetPath({{0, 0, 30}});
    StepFrames(3);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_NEAR(moves[0].z, 0, 1e-3);
    EXPECT_NEAR(moves[1].z, 0.5f, 1e-3);
    EXPECT_NEAR(moves[2].z, 0.75f, 1e-3);
}

// The first corner is where the role already stands, so it must be passed within the same frame.
// If it took a frame of its own, the first steering would not be 0.5 towards the second corner.
TEST_F(NavInputCtrlerTest, APathStartingAtTheRoleTurnsToItsSecondCornerInTheFirstFrame) {
    nav->SetPath({At(), {5, 0, 0}});
    StepFrames(1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves[0].x, 0.5f, 1e-3);
    EXPECT_NEAR(moves[0].z, 0, 1e-3);
    EXPECT_EQ(nav->pi, 1);
}

TEST_F(NavInputCtrlerTest, FollowsTheMeshAroundTheWallRaisingOneStartAndOneStop) {
    nav->SetDestination({0, 0, 6});
    // A straight way needs no more than its start and its end, so a third point proves a bend.
    ASSERT_GE(nav->ps.size(), 3u) << "the way north turns round an end of the wall";
    // The start is raised inside SetDestination(), before a frame has run.
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(nav->isMoving());
    StepFrames(15);
    nav->SetDestination({0, 0, 6});  // a new path while moving
    EXPECT_EQ(starts, 1) << "no second start";
    RunUntilStanding(600);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(nav->isMoving());
    // Only the horizontal distance counts, since the role's height is not part of the destination.
    EXPECT_LT(std::hypot(At().x, At().z - 6), 0.6f);
    const std::size_t frames = moves.size();
    StepFrames(5);
    EXPECT_EQ(moves.size(), frames) << "no move events while standing";
    EXPECT_EQ(stops, 1);
}

struct HeightCase {
    std::string name;
    Vector3 destination;
    bool found;
};

// With the height set to 0, {-5, 3, -5} lands on the floor. The low platform's top is 0.5 away and
// within reach, while the high one's top is 1.5 away and is not. The point at z = 45 lies 25
// beyond the floor's edge at 20.
class NavInputCtrlerHeightTest : public NavInputCtrlerTest, public ::testing::WithParamInterface<HeightCase> {};

// Destinations are taken at height 0 and snapped to the mesh within 1 unit.
TEST_P(NavInputCtrlerHeightTest, TheHeightOfADestinationIsIgnored) {
    const HeightCase c = GetParam();
    nav->SetDestination(c.destination);
    EXPECT_EQ(nav->isMoving(), c.found);
    EXPECT_EQ(starts, c.found ? 1 : 0);
    const auto infos = log.Texts(engine::LogLevel::Info);
    const bool logged =
        std::any_of(infos.begin(), infos.end(), [](const std::string& t) { return t.find("!SamplePosition:") == 0; });
    EXPECT_EQ(logged, !c.found) << ::testing::PrintToString(infos);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavInputCtrlerHeightTest,
                         ::testing::Values(HeightCase{"HighAboveTheFloor", {-5, 3, -5}, true},
                                           HeightCase{"OnTheLowPlatform", kLow, true},
                                           HeightCase{"OnTheHighPlatform", kHigh, false},
                                           HeightCase{"OffTheMesh", {0, 0, 45}, false}),
                         [](const auto& info) { return info.param.name; });

// The second destination is off the mesh. The path set before it must stay whole, with its one
// corner, and the role must stay on the move.
TEST_F(NavInputCtrlerTest, AFailedQueryKeepsTheCourse) {
    nav->SetPath({{0, 0, -10}});
    nav->SetDestination({0, 0, 45});
    ASSERT_EQ(nav->ps.size(), 1u);
    EXPECT_EQ(nav->ps[0], (Vector3{0, 0, -10}));
    EXPECT_TRUE(nav->isMoving());
}

TEST_F(NavInputCtrlerTest, AnEmptyPathIsIgnoredAndTheJumpIsRaised) {
    nav->SetPath({});
    EXPECT_EQ(nav->pi, -1);
    EXPECT_EQ(starts, 0);
    int jumps = 0;
    nav->ListenJumpStart(true, InputAction([&jumps] { ++jumps; }));
    nav->Jump();
    EXPECT_EQ(jumps, 1);
}

TEST_F(NavInputCtrlerTest, TheProxyIsAnInactiveChildAtTheRole) {
    ASSERT_TRUE(nav->nav && nav->nav->nav);
    const engine::SceneObject& proxy = nav->nav->nav->Owner();
    EXPECT_EQ(proxy.Name(), "ProxyNav");
    EXPECT_FALSE(proxy.ActiveSelf());
    EXPECT_EQ(proxy.GetTransform().Parent().Get(), &b.role->GetTransform());
    EXPECT_EQ(proxy.GetTransform().LocalPosition(), Vector3::zero);
}

// The query runs in the next frame and not in the call, so two requests in one frame lead to a
// single start and only the later destination is used.
TEST_F(NavInputCtrlerTest, TheAgentsRouteAnswersOnTheNextFrameWithTheLastDestination) {
    NavInputCtrler::ProxyNav& proxy = *nav->nav;
    proxy.SetAgentDestination({-5, 0, -5});
    proxy.SetAgentDestination({5, 0, -5});
    EXPECT_TRUE(proxy.nav->Owner().ActiveSelf()) << "on while its query is pending";
    EXPECT_EQ(starts, 0);
    StepFrames(1);
    EXPECT_FALSE(proxy.nav->Owner().ActiveSelf());
    EXPECT_EQ(starts, 1);
    ASSERT_FALSE(nav->ps.empty());
    EXPECT_LT(std::hypot(nav->ps.back().x - 5, nav->ps.back().z + 5), 0.2f) << "the later destination";
}

class NavInputCtrlerStageTest : public StageFixture {
protected:
    NavInputCtrlerStageTest() {
        RegisterGameTypes(engine::ClassRegistry::Global());
        // The stage entry is torn down before and after each test, so that no stage carries over
        // from one to the next.
        StageEntry::Teardown();
        Floor();
    }
    ~NavInputCtrlerStageTest() override { StageEntry::Teardown(); }
};

// The side's AI is made once, when the stage starts, and ends with the match.
TEST_F(NavInputCtrlerStageTest, TheStageStartMakesEachRolesSideAIAndTheEndEndsIt) {
    Ref<engine::SceneObject> stageObject = engine::SceneObject::Create("Stage");
    Ref<Stage> stage = stageObject->AddComponent<Stage>();
    stage->skipAnime = true;
    Built escaper = MakeRole<NavInputCtrler>({-3, 0, 0}, Lineup::Escaper, 0);
    Built hunter = MakeRole<NavInputCtrler>({3, 0, 0}, Lineup::Hunter, 0);
    Built player = MakeRole<NavInputCtrler>({0, 0, -3}, Lineup::Escaper, 1);
    const auto nav = [](const Built& b) { return engine::RefCast<NavInputCtrler>(b.input); };
    Context ctx;
    ctx.escapers = {escaper.role, player.role};
    ctx.hunters = {hunter.role};
    ctx.player = player.role;
    EXPECT_EQ(nav(escaper)->Ai(), nullptr) << "none before the start";

    stage->Init(ctx);
    // The AIs are looked up only after frames have run, because they are made when the stage
    // starts and not when the roles are built.
    StepFrames(2);
    ASSERT_NE(nav(escaper)->Ai(), nullptr);
    ASSERT_NE(nav(hunter)->Ai(), nullptr);
    EXPECT_NE(dynamic_cast<Role::AI::Escaper::AI*>(nav(escaper)->Ai()), nullptr);
    EXPECT_NE(dynamic_cast<Role::AI::Hunter::AI*>(nav(hunter)->Ai()), nullptr);
    EXPECT_FALSE(nav(escaper)->Ai()->isEnded());
    EXPECT_EQ(nav(escaper)->Ai()->stage.Get(), stage.Get());
    EXPECT_EQ(nav(hunter)->Ai()->role.Get(), hunter.role.Get());

    stage->Giveup();
    // No frame is stepped after Giveup(), so the AIs must end within the call. They stay reachable
    // through their controllers, and their last state can still be read.
    EXPECT_TRUE(nav(escaper)->Ai()->isEnded());
    EXPECT_TRUE(nav(hunter)->Ai()->isEnded());
    EXPECT_EQ(nav(escaper)->Ai()->CurrentState(), Role::AI::FSM::State::All_Empty);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
