#pragma once

#include "game/stage/role/input/InputCtrler.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace Orvane::PlayStage::Role::AI {
class Base;
}

namespace Orvane::PlayStage::Role::Act {

// The input controller of a computer-controlled role: turns the AI's destinations into paths on the navigation
// mesh and, every frame, into the move events a joystick would give; raises the jump for the AI; makes and
// starts the role's AI when the stage starts, and ends it when it goes.
// - Destinations and path origins are taken at height 0 (the walkable floor lies within 1 unit of it).
// - Moving: a move start when a path begins while standing, a move every frame while following, one move stop at
//   the last corner. A new path while moving restarts at its first corner with no second move start.
// - A failed query (no mesh point within 1 unit, no path) logs one information line and changes nothing.
class NavInputCtrler : public InputCtrler {
public:
    static constexpr float kCornerReach = 0.5f;  // a corner closer than this is passed
    static constexpr float kSampleRange = 1.0f;  // destinations are snapped to the mesh within this

    // The path queries of one controller, from the role's position, with one reused path object.
    class ProxyNav {
    public:
        // go: the role's object; onPathGet receives the corners of each path found.
        ProxyNav(const engine::Ref<engine::SceneObject>& go,
                 std::function<void(const std::vector<engine::Vector3>&)> onPathGet);

        engine::Ref<engine::NavMeshAgent> nav;  // on the inactive child "ProxyNav" of the role's object
        std::function<void(const std::vector<engine::Vector3>&)> onPathGet;
        engine::NavMeshPath path;
        engine::NavMeshHit hit;
        int areaMask = -1;

        ProxyNav(const ProxyNav&) = delete;
        ProxyNav& operator=(const ProxyNav&) = delete;
        ~ProxyNav();

        // Samples pos (at height 0) on the mesh within kSampleRange and asks for a path there from the agent's
        // position (at height 0); the corners go to onPathGet. False, logged, when either fails.
        bool SetDestination(engine::Vector3 pos);
        // The route through the agent itself (the controller does not take it): switches the agent on at the role
        // and, on the next frame, hands the corners of its path to pos (none when it has none) to onPathGet and
        // switches it off again. While that is pending a new destination only replaces the pending one.
        void SetAgentDestination(engine::Vector3 pos);

    private:
        engine::Vector3 agentDestination_{0, 0, 0};
        int agentQuery_ = -1;  // the pending next-frame time-out
    };

    float lerp = 0.5f;  // share of the way the steering vector turns toward the next corner each frame, 0..1

    std::unique_ptr<ProxyNav> nav;    // made at component start
    std::unique_ptr<AI::Base> ai;     // made when the stage starts
    std::vector<engine::Vector3> ps;  // the path being followed
    int pi = -1;                      // index of the corner walked to; -1 when standing
    engine::Vector3 next{0, 0, 0};    // that corner
    engine::Vector3 input{0, 0, 0};   // the smoothed steering vector; only x and z are sent

    NavInputCtrler();
    ~NavInputCtrler() override;

    // A path to (pos.x, 0, pos.z) on the mesh, followed at once when found.
    virtual void SetDestination(engine::Vector3 pos);
    // Follows points as they are, no mesh query; an empty list is ignored.
    virtual void SetPath(std::vector<engine::Vector3> points);
    // The jump start, when anyone listens.
    void Jump();
    // The role's AI; null before the stage starts.
    AI::Base* Ai() const { return ai.get(); }

    BOOST_DESCRIBE_CLASS(NavInputCtrler, (InputCtrler), (lerp), (), ())

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Makes and starts the side's AI (hunter role: the hunter's, else the escaper's).
    void OnStageStart();

private:
    // The path setter of the mesh queries: as SetPath, copying into ps.
    void FollowCorners(const std::vector<engine::Vector3>& corners);
    // Starts on ps from its first point (ps not empty): a move start when standing.
    void Follow();
    void StopMoving();
};
ENGINE_TYPE_NAME(NavInputCtrler, "Orvane.PlayStage.Role.Act.NavInputCtrler")

}  // namespace Orvane::PlayStage::Role::Act
