#pragma once

#include "tests/game/stage/support/StageFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/ai/Base.h"
#include "game/stage/ai/fsm/Main_StateBase.h"
#include "game/stage/ai/fsm/Sub_StateBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/reflect/ClassRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Orvane::PlayStage::testing {

namespace AI = Role::AI;
namespace FSM = Role::AI::FSM;
using FSM::State;

// A navigation input that notes the destinations it is sent instead of asking the mesh.
class SpyNavInput : public Role::Act::NavInputCtrler {
public:
    void SetDestination(Vector3 pos) override { sent.push_back(pos); }
    std::vector<Vector3> sent;
};

class TestAI;

// One step of a test state: which state stepped, and when (game time).
struct Step {
    State state;
    double at;
};

// The test AI's states note their steps; main states ask the AI which sub-state to call, the sub-state runs the
// AI's scripted action.
class TestMain : public FSM::Main_StateBase {
public:
    explicit TestMain(float low, float high) : low_(low), high_(high) {}
    float createNewRefreshRate() override;
    FSM::State Update_CheckSubState() override;
    void Update_Main() override;

private:
    float low_, high_;
};

class TestSub : public FSM::Sub_StateBase {
public:
    float createNewRefreshRate() override { return 0.25f; }
    void OnUpdate() override;
};

// The AI with the rates of the escaper's machine (GetKey 0.5 to 0.75, UnlockDoor 0.5, Escape 0.25, the sub-state
// Sub_Escape 0.25) and scripted reactions.
class TestAI : public AI::Base {
public:
    class Machine : public FSM::Base {
    public:
        const StateMap* ExStateDict() const override {
            static const StateMap map{
                {State::Phase_GetKey,
                 [] { return std::shared_ptr<FSM::StateBase>(std::make_shared<TestMain>(0.5f, 0.75f)); }},
                {State::Phase_UnlockDoor,
                 [] { return std::shared_ptr<FSM::StateBase>(std::make_shared<TestMain>(0.5f, 0.5f)); }},
                {State::Phase_Escape,
                 [] { return std::shared_ptr<FSM::StateBase>(std::make_shared<TestMain>(0.25f, 0.25f)); }},
                {State::Sub_Escape, [] { return std::shared_ptr<FSM::StateBase>(std::make_shared<TestSub>()); }},
            };
            return &map;
        }
        // The registered state of key.
        FSM::StateBase& At(State key) const { return static_cast<FSM::StateBase&>(*stateMap.at(key)); }
    };

    void On_Phase_VC(Phase phase) override {
        switch (phase) {
            case Phase::GetKey: fsm->ChangeState(State::Phase_GetKey); break;
            case Phase::UnlockDoor: fsm->ChangeState(State::Phase_UnlockDoor); break;
            case Phase::Escape: fsm->ChangeState(State::Phase_Escape); break;
        }
    }
    std::unique_ptr<FSM::Base> CreateFSM() override {
        auto machine = std::make_unique<Machine>();
        machine->Init(*this);
        return machine;
    }
    void On_role_status_VC(Role::Status nv, Role::Status ov) override { statuses.push_back(nv); }

    Machine& machine() const { return static_cast<Machine&>(*fsm); }
    template <class T>
    T& At(State key) const {
        return static_cast<T&>(machine().At(key));
    }

    State callSub = State::Sub_Empty;         // what the main states' check answers
    std::function<void(TestSub&)> onSubStep;  // the sub-state's step; none: nothing
    std::function<void()> onMainStep;         // run by the main states' own work, after noting the step
    std::vector<Step> steps;
    std::vector<Role::Status> statuses;
};

inline float TestMain::createNewRefreshRate() { return engine::Random::Range(low_, high_); }
inline FSM::State TestMain::Update_CheckSubState() { return static_cast<TestAI*>(owner)->callSub; }
inline void TestMain::Update_Main() {
    auto* ai = static_cast<TestAI*>(owner);
    ai->steps.push_back({type, engine::Time::Now()});
    if (ai->onMainStep) ai->onMainStep();
}
inline void TestSub::OnUpdate() {
    auto* ai = static_cast<TestAI*>(owner);
    ai->steps.push_back({type, engine::Time::Now()});
    if (ai->onSubStep) ai->onSubStep(*this);
}

// A flat floor of 60 x 40 with its navigation mesh, a stage object (not started) and roles whose navigation
// input notes what they are sent.
class AIFixture : public StageFixture {
protected:
    AIFixture() {
        RegisterGameTypes(engine::ClassRegistry::Global());
        engine::RegisterBehaviour<SpyNavInput>();
        StageEntry::Teardown();
        Floor();
        engine::NavMesh::Use(FloorNavMesh());
        Ref<engine::SceneObject> stageObject = engine::SceneObject::Create("Stage");
        stage = stageObject->AddComponent<Stage>();
    }
    ~AIFixture() override { StageEntry::Teardown(); }

    // A role of side at at, with a noting navigation input.
    Built Role(Vector3 at, Lineup side = Lineup::Escaper, int index = 0) {
        return MakeRole<SpyNavInput>(at, side, index);
    }
    static Ref<SpyNavInput> Spy(const Built& b) { return engine::RefCast<SpyNavInput>(b.input); }

    // A test AI on b, started in the current phase.
    std::unique_ptr<TestAI> StartAI(const Built& b) {
        auto ai = std::make_unique<TestAI>();
        ai->Init(stage, b.role, engine::RefCast<Role::Act::NavInputCtrler>(b.input));
        ai->Start();
        return ai;
    }

    // Distance on the ground (x and z).
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // Runs whole frames for about seconds of game time.
    void Run(double seconds) { StepFrames(static_cast<int>(seconds / kDt + 0.5)); }

    static void SetPhase(Phase p) { Stage::model().phase.Value(p); }

    Ref<Stage> stage;
};

}  // namespace Orvane::PlayStage::testing
