#pragma once

#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/ai/fsm/StateBase.h"
#include "game/stage/ai/hunter/AI.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/act/IAttakeCtrler.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::PlayStage::testing {

namespace FSM = Role::AI::FSM;
using FSM::State;
using HunterAI = Role::AI::Hunter::AI;

// A navigation input that notes what its AI sends (destinations, and the straight legs given as points) and then
// follows it as usual.
class SpyNav : public Role::Act::NavInputCtrler {
public:
    void SetDestination(Vector3 pos) override {
        sent.push_back(pos);
        inQuery_ = true;
        NavInputCtrler::SetDestination(pos);
        inQuery_ = false;
    }
    void SetPath(std::vector<Vector3> points) override {
        if (!inQuery_) legs.push_back(points);
        NavInputCtrler::SetPath(std::move(points));
    }

    std::vector<Vector3> sent;               // destinations, before the mesh snaps them
    std::vector<std::vector<Vector3>> legs;  // straight legs (no mesh query)

private:
    bool inQuery_ = false;
};

// Counts the attacks the AI asks for instead of firing.
class CountingAttake : public Role::Act::IAttakeCtrler {
public:
    void Attake(float x, float z) override { ++count; }
    int count = 0;
};

// Hunters driven by their AI and escapers moved by nobody, on the match's engine, either on a bare floor of 60 x 40
// with its navigation mesh and a bare stage (UseFloor), or in the play level (UseLevel).
// - The hunter's AI is made and started by the test (StartHunter) and owned by the hunter's navigation input, as
//   the stage's Start would have it; the stage's context lists the roles the test makes.
class HunterFixture : public LevelFixture {
protected:
    HunterFixture() { StageEntry::Teardown(); }
    ~HunterFixture() override { StageEntry::Teardown(); }

    // The bare floor and a stage with no objects.
    void UseFloor() {
        Floor();
        engine::NavMesh::Use(FloorNavMesh());
        stage = engine::SceneObject::Create("Stage")->AddComponent<Stage>();
    }
    // The play level with its objects and its baked mesh.
    void UseLevel() {
        ASSERT_TRUE(LoadLevel()) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
        stage = Stage::Instance();
        ASSERT_TRUE(stage);
    }

    // A hunter (not started) standing at at, listed in the stage's hunters.
    Built Hunter(Vector3 at) {
        Built b = MakeRole<SpyNav>(at, Lineup::Hunter);
        stage->ctx.hunters.push_back(b.role);
        return b;
    }
    // An escaper standing at at, listed in the stage's escapers.
    Built Escaper(Vector3 at) {
        const int index = static_cast<int>(stage->ctx.escapers.size());
        Built b = MakeRole(at, Lineup::Escaper, index);
        stage->ctx.escapers.push_back(b.role);
        return b;
    }
    static Ref<SpyNav> Spy(const Built& b) { return engine::RefCast<SpyNav>(b.input); }
    // Knocks role down (its HP to 0).
    static void Knock(const Built& b) { b.role->SetHP(-b.role->model->hp.Value()); }

    // The hunter's AI, started in the current phase.
    HunterAI& StartHunter(const Built& h) {
        const Ref<SpyNav> nav = Spy(h);
        nav->ai = std::make_unique<HunterAI>();
        nav->ai->Init(stage, h.role, engine::RefCast<Role::Act::NavInputCtrler>(h.input));
        nav->ai->Start();
        return static_cast<HunterAI&>(*nav->ai);
    }
    static FSM::Context& Ctx(const HunterAI& ai) { return *ai.fsm->ctx; }
    // The current state of ai as T; fails the test when it is another.
    template <class T>
    static T& Current(const HunterAI& ai) {
        T* state = dynamic_cast<T*>(ai.fsm->Current());
        EXPECT_NE(state, nullptr) << "the state is " << engine::EnumName(ai.CurrentState());
        return *state;
    }

    // Runs frames until done() or seconds of game time have passed; false on the time limit.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
    void Run(double seconds) { StepFrames(static_cast<int>(seconds / kDt + 0.5)); }

    using LevelFixture::At;
    static Vector3 At(const Built& b) { return b.role->GetTransform().Position(); }
    static Vector3 FlatOf(Vector3 v) { return {v.x, 0, v.z}; }

    Ref<Stage> stage;
};

}  // namespace Orvane::PlayStage::testing
