// Cost of one frame of the match's world at 30 frames a second: five roles (controller, trigger range, role,
// gravity controller, input) walking among the 39 walls of Stage_001's plan (and its floor), one of them dashing under a timed
// buff, with the stage's physics rules. Reported per frame: median and tail (p99, max) of single frames, and
// allocations. Beside it, the parts: the frame with the roles standing, the five controller moves alone and the
// collider sync.
#include "game/stage/buff/MoveState.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/act/CCCtrlerIniter.h"
#include "game/stage/role/act/GravityCCCtrler.h"
#include "game/stage/role/input/InputCtrler.h"
#include "game/stage/stage/StageEntry.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataRole.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ClassRegistry.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using bench::allocations;

namespace {

using namespace Orvane;
using namespace Orvane::PlayStage;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// The engine's frame step, each Step call and the delta given to the input all use this value, so
// simulated time and steering stay matched when it changes.
constexpr double kFrame = 1.0 / 30;

// A dash of +1 that lasts 2 s, re-applied by the bench when it runs out.
class BenchRush : public Buff::MoveState {
public:
    Role::AnimeState::MoveType moveType() const override { return Role::AnimeState::MoveType::Rush; }
    float moveMul() const override { return 1; }
    float cd() const override { return 2; }
    BOOST_DESCRIBE_CLASS(BenchRush, (MoveState), (), (), ())
};
ENGINE_TYPE_NAME(BenchRush, "Orvane.PlayStage.Bench.BenchRush")

void Wall(float x0, float z0, float x1, float z1, float h) {
    Ref<engine::BoxCollider> box = SceneObject::Create("Wall")->AddComponent<engine::BoxCollider>();
    // The box is centred between the two corners and raised by h / 2, so it stands on y = 0.
    // Wall(-12, 13, -12, 20, 1.8f) gets centre (-12, 0.9, 16.5) and size (0.5, 1.8, 7).
    box->GetTransform().Position({(x0 + x1) / 2, h / 2, (z0 + z1) / 2});
    // A wall given as a line has no extent on one axis, and the 0.5 minimum gives it thickness.
    // The abs lets corners come in either order, which the mirrored lock rooms need.
    box->size = {std::max(0.5f, std::abs(x1 - x0)), h, std::max(0.5f, std::abs(z1 - z0))};
}

// The solids of Stage_001's plan: the floor and 39 walls (outer walls, sheds, the exit zone's walls, the lock
// rooms, the middle walls, the low walls, crates and barrels).
void Level() {
    Ref<engine::BoxCollider> floor = SceneObject::Create("Floor")->AddComponent<engine::BoxCollider>();
    // The floor is 1 thick, so a centre at -0.5 puts its top at y = 0, where the walls stand and
    // the roles start.
    floor->GetTransform().Position({0, -0.5f, 0});
    floor->size = {60, 1, 40};
    Wall(-30, -20, 30, -20, 2.5f), Wall(-30, 20, 30, 20, 2.5f), Wall(-30, -20, -30, 20, 2.5f),
        Wall(30, -20, 30, 20, 2.5f);
    Wall(-22, 15, -16, 20, 2.5f), Wall(16, 15, 22, 20, 2.5f);                           // sheds
    Wall(-12, 13, -12, 20, 1.8f), Wall(12, 13, 12, 20, 1.8f);                           // exit zone sides
    Wall(-12, 13, -8, 13, 1.8f), Wall(-6, 13, 6, 13, 1.8f), Wall(8, 13, 12, 13, 1.8f);  // with the two doorways
    // s mirrors each room across x = 0. The two short walls stop at z = 1 and z = -1, leaving an
    // entrance 2 wide.
    for (float s : {-1.0f, 1.0f}) {                                                     // the lock rooms
        Wall(s * 29.5f, 4, s * 22, 4, 1.8f), Wall(s * 29.5f, -4, s * 22, -4, 1.8f);
        Wall(s * 22, 1, s * 22, 4, 1.8f), Wall(s * 22, -4, s * 22, -1, 1.8f);
    }
    Wall(-11, -5, -11, 6, 1.8f), Wall(11, -5, 11, 6, 1.8f);    // middle walls
    Wall(-9, -10, -2, -10, 1.1f), Wall(2, -10, 9, -10, 1.1f);  // low walls
    // Neighbouring crates touch: centres -4.5 and -3.5 cover x from -5 to -4 and -4 to -3, so each
    // pair is one block 2 wide.
    for (float x : {-4.5f, -3.5f, 2.5f, 3.5f})                 // crates
        for (float z : {-2.5f, 2.5f}) Wall(x - 0.5f, z - 0.5f, x + 0.5f, z + 0.5f, 1.1f);
    for (auto [x, z] : {std::pair{-26.0f, 8.0f},
                        {26.0f, 8.0f},
                        {-6.0f, 6.0f},
                        {6.0f, -6.0f},
                        {-23.0f, -12.0f},
                        {-22.0f, -13.0f},
                        {22.0f, -12.0f},
                        {23.0f, -13.0f}})  // barrels
        Wall(x - 0.4f, z - 0.4f, x + 0.4f, z + 0.4f, 1.1f);
}

struct Walker {
    Ref<RoleBase> role;
    Ref<Role::Act::InputCtrler> input;
    // Walking direction in radians. It starts at the role's index, so the five set off in
    // different directions.
    float heading = 0;
};

// Member order matters: the engine is built before the constructor body makes any object, and it
// is destroyed last, after the walkers' references. The table points into kinds, so kinds must
// outlive it.
struct Match {
    engine::Engine engine;
    engine::ClassRegistry kinds;
    Buff::Base::TypeTable table;
    std::vector<Walker> walkers;

    Match() {
        engine.FrameStep(kFrame);
        StageEntry::ApplyPhysicsRules(engine::PhysicsWorld::Current());
        table[Buff::Type::Rushing] = &kinds.Add<BenchRush>();
        Level();
        const Vector3 starts[] = {{0, 0, -15}, {-3, 0, -15}, {3, 0, -15}, {-6, 0, -15}, {0, 0, 8}};
        for (int i = 0; i < 5; ++i) {
            const bool hunter = i == 4;
            Ref<SceneObject> go = SceneObject::Create("Role");
            // The object stays inactive until its components are added and the references between
            // them are set.
            go->SetActive(false);
            go->GetTransform().Position(starts[i]);
            auto cc = go->AddComponent<engine::CharacterController>();
            // With height 1.7 and centre 0.85 the controller's bottom lies at the object's own
            // position, so a start at y = 0 puts it on the floor.
            cc->radius = 0.35f, cc->height = 1.7f, cc->center = {0, 0.85f, 0}, cc->skinWidth = 0.02f;
            auto range = go->AddComponent<engine::SphereCollider>();
            range->isTrigger = true, range->radius = 0.45f, range->center = {0, 0.85f, 0};
            Ref<SceneObject> body = SceneObject::Create("Body", Ref<engine::Transform>(go->GetTransform()));
            SceneObject::Create("MeshRoot", Ref<engine::Transform>(body->GetTransform()));
            Walker w;
            w.role = go->AddComponent<RoleBase>();
            w.role->cld = cc;
            w.role->body = Ref<engine::Transform>(body->GetTransform());
            auto initer = go->AddComponent<Role::Act::CCCtrlerIniter>();
            initer->role = w.role, initer->cc = cc;
            w.input = go->AddComponent<Role::Act::InputCtrler>();
            w.input->role = w.role;
            go->SetActive(true);
            w.role->OnCreate(std::make_shared<Role::Model>(hunter ? 0 : i, i == 0,
                                                           Data::Role::Base::CreateSimple(0, "default"),
                                                           Config::Role::Base::Dict().at(hunter ? "H1001" : "E1001"),
                                                           std::vector<std::shared_ptr<Model::ItemCard::Base>>{}));
            // Assigned after OnCreate, so the dictionary that Input asks is the one built on this
            // match's table, where Rushing stands for BenchRush.
            w.role->buffs = Buff::Base::CreateDict(w.role, &table);
            w.heading = float(i);
            walkers.push_back(w);
        }
        engine.Step(kFrame);  // the initers install the controllers
        for (Walker& w : walkers) w.input->OnMoveStart();
    }

    // The input of one frame: each role steers round a circle; the first keeps dashing.
    void Input(bool walk) {
        for (Walker& w : walkers) {
            if (!walk) continue;
            // 0.6 radians a second is 0.02 a frame, so a full circle takes about 314 frames, or
            // 10.5 s.
            w.heading += 0.6f * float(kFrame);
            w.input->OnMove(std::cos(w.heading), std::sin(w.heading), float(kFrame));
        }
        // This sits outside the loop, so the first role dashes in the standing run too. The check
        // sets the buff again only once it has run out, about every 60 frames.
        if (!walkers[0].role->buffs->IsActive(Buff::Type::Rushing)) walkers[0].role->SetBuff(Buff::Type::Rushing);
    }
};

// Sorts the caller's samples in place and needs at least one, since both the index limit and
// back() rely on a last element.
void Report(benchmark::State& state, std::vector<double>& micros, long long allocs) {
    std::sort(micros.begin(), micros.end());
    // Takes the sample at the rounded-down rank: of 10 samples, 0.5 picks index 5 and 0.99 picks
    // index 9. The min keeps the index inside the vector if q reaches 1.
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, std::size_t(q * double(micros.size())))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["allocs/frame"] = double(allocs) / double(state.iterations());
}

// Shared body of the two whole-frame benchmarks. Each call builds a new match and warms it up with
// the same input as the timed frames, for 60 frames or 2 s of game time, before it samples.
void Frames(benchmark::State& state, bool walk) {
    engine::LogCapture log;
    Match match;
    for (int i = 0; i < 60; ++i) {  // land and fill the buffers
        match.Input(walk);
        match.engine.Step(kFrame);
    }
    std::vector<double> micros;
    // Room for 65,536 samples is taken before the allocation count is read, so storing samples
    // adds nothing to allocs/frame up to that many iterations.
    micros.reserve(1 << 16);
    const long long before = allocations.load();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        match.Input(walk);
        match.engine.Step(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    // The difference is worked out before Report runs, so allocations made while reporting are not
    // counted.
    Report(state, micros, allocations.load() - before);
}

void BM_StageFrameFiveRolesWalking(benchmark::State& state) { Frames(state, true); }
void BM_StageFrameFiveRolesStanding(benchmark::State& state) { Frames(state, false); }

void BM_FiveRoleControllerMoves(benchmark::State& state) {
    engine::LogCapture log;
    Match match;
    for (int i = 0; i < 60; ++i) {
        match.Input(true);
        match.engine.Step(kFrame);
    }
    std::vector<Ref<engine::CharacterController>> ccs;
    // The controllers are looked up once here, which keeps the lookup out of the timed loop.
    for (Walker& w : match.walkers) ccs.push_back(w.role->Owner().GetComponent<engine::CharacterController>());
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        // No engine step runs in this loop, so it times the moves alone. Each goes 0.13 sideways,
        // as 3.9 units a second would at 30 frames, and 0.02 down towards the floor. The direction
        // turns 0.02 radians a round, so an unblocked path is a circle of radius about 6.5.
        for (auto& cc : ccs) cc->Move({std::cos(t) * 0.13f, -0.02f, std::sin(t) * 0.13f});
    }
}

void BM_SyncTransformsOfTheLevel(benchmark::State& state) {
    engine::LogCapture log;
    Match match;
    match.engine.Step(kFrame);
    // Nothing is moved between calls, so this is the cost of a sync when no transform has changed
    // since the last one.
    for (auto _ : state) engine::PhysicsWorld::Current().SyncTransforms();
}

BENCHMARK(BM_StageFrameFiveRolesWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrameFiveRolesStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiveRoleControllerMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncTransformsOfTheLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
