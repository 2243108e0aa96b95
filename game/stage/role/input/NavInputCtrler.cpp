/*
 * Walks a role along a list of corners by raising the same events a human's device would. Paths
 * come from ProxyNav's mesh query or straight from SetPath; both end in Follow, which resets the
 * walk to the first corner. Update then steers toward the current corner until the last one is
 * reached. The index pi is the shared state: -1 means standing, and Follow and StopMoving use it
 * to pair each move start with a stop.
 */
#include "game/stage/role/input/NavInputCtrler.h"

#include "game/stage/ai/Base.h"
#include "game/stage/ai/escaper/AI.h"
#include "game/stage/ai/hunter/AI.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "framework/core/timer/Timer.h"
#include "framework/core/util/Util.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

#include <utility>

namespace Orvane::PlayStage::Role::Act {

namespace {

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

// ==== ProxyNav ====

NavInputCtrler::ProxyNav::ProxyNav(const engine::Ref<engine::SceneObject>& go,
                                   std::function<void(const std::vector<engine::Vector3>&)> onPathGet)
    : onPathGet(std::move(onPathGet)) {
    const engine::Ref<engine::SceneObject> proxy = engine::SceneObject::Create("ProxyNav");
    Util::SetParent001(proxy, go);
    nav = proxy->AddComponent<engine::NavMeshAgent>();
    // The agent can stay off because SetDestination only reads its transform for the path's
    // origin.
    proxy->SetActive(false);
    areaMask = engine::kNavAllAreas;
}

// The pending time-out captures this, so it must not outlive the object.
NavInputCtrler::ProxyNav::~ProxyNav() { Timer::ClearTimer(agentQuery_); }

void NavInputCtrler::ProxyNav::SetAgentDestination(engine::Vector3 pos) {
    agentDestination_ = pos;
    // The target is stored before this check, so asking for A and then B in one frame runs a
    // single query, to B.
    if (agentQuery_ != -1 || !nav) return;
    nav->Owner().SetActive(true);
    agentQuery_ = Timer::SetTimeOut(
        [this] {
            // The id is reset and the agent switched off before onPathGet runs. A callback that
            // asks for another path can then queue it, and its agent is not switched off again
            // behind it.
            agentQuery_ = -1;
            if (!nav) return;
            static const std::vector<engine::Vector3> none;
            const bool found = nav->CalculatePath(agentDestination_, path);
            nav->Owner().SetActive(false);
            if (onPathGet) onPathGet(found ? path.corners : none);
        },
        0);
}

bool NavInputCtrler::ProxyNav::SetDestination(engine::Vector3 pos) {
    const engine::Vector3 target = Flat(pos);
    if (!engine::NavMesh::SamplePosition(target, hit, kSampleRange, areaMask)) {
        engine::Log::Info("!SamplePosition:{}", target);
        return false;
    }
    const engine::Vector3 origin = nav ? Flat(nav->GetTransform().Position()) : engine::Vector3::zero;
    if (!engine::NavMesh::CalculatePath(origin, hit.position, areaMask, path)) {
        engine::Log::Info("!CalculatePath:{}", hit.position);
        return false;
    }
    if (onPathGet) onPathGet(path.corners);
    return true;
}

// ==== NavInputCtrler ====

NavInputCtrler::NavInputCtrler() = default;

NavInputCtrler::~NavInputCtrler() {
    if (ai) ai->OnEnd();
}

void NavInputCtrler::SetDestination(engine::Vector3 pos) {
    if (nav) nav->SetDestination(pos);
}

void NavInputCtrler::SetPath(std::vector<engine::Vector3> points) {
    if (points.empty()) return;
    ps = std::move(points);
    Follow();
}

void NavInputCtrler::FollowCorners(const std::vector<engine::Vector3>& corners) {
    if (corners.empty()) return;
    ps.assign(corners.begin(), corners.end());  // keeps its capacity: a steady match allocates no path
    Follow();
}

void NavInputCtrler::Follow() {
    // Read before pi is overwritten; afterwards a standing role could not be told from a moving
    // one.
    const bool standing = pi == -1;
    pi = 0;
    next = ps.front();
    if (standing) OnMoveStart();
}

void NavInputCtrler::Jump() { onJumpStart.Raise(); }

void NavInputCtrler::Start() {
    InputCtrler::Start();
    nav = std::make_unique<ProxyNav>(engine::Ref<engine::SceneObject>(Owner()),
                                     [this](const std::vector<engine::Vector3>& corners) { FollowCorners(corners); });
    Stage::On(Stage::Event::Start, Stage::Action::Bind<&NavInputCtrler::OnStageStart>(*this));
}

void NavInputCtrler::Update() {
    if (ps.empty() || pi == -1) return;
    const engine::Vector3 position = GetTransform().Position();
    engine::Vector3 d = Flat(next - position);
    // Compares squared lengths, so the limit is 0.25: an offset of (0.3, 0.3) gives 0.18 and
    // passes the corner, (0.4, 0.4) gives 0.32 and does not. At most one corner is passed per
    // frame.
    if (d.x * d.x + d.z * d.z < kCornerReach * kCornerReach) {
        ++pi;
        if (pi >= static_cast<int>(ps.size())) {
            StopMoving();
            return;
        }
        next = ps[static_cast<std::size_t>(pi)];
        d = Flat(next - position);
    }
    // With lerp at 0.5 a role setting off along x sends 0.5, 0.75, 0.875 and so on, easing into
    // full speed and rounding its turns.
    input = engine::Vector3::Lerp(input, d.normalized(), lerp);
    OnMove(input.x, input.z, static_cast<float>(engine::Time::DeltaTime()));
}

void NavInputCtrler::OnDestroy() {
    if (ai) ai->OnEnd();
    InputCtrler::OnDestroy();
}

void NavInputCtrler::OnStageStart() {
    // An AI that already exists is kept, so a repeated stage start does not make a second one.
    if (ai || !role) return;
    if (role->isHunter())
        ai = std::make_unique<AI::Hunter::AI>();
    else
        ai = std::make_unique<AI::Escaper::AI>();
    ai->Init(Stage::Instance(), role, engine::Ref<NavInputCtrler>(*this));
    ai->Start();
}

void NavInputCtrler::StopMoving() {
    // Set before the stop handlers run, so a handler that sets a new path finds the role standing
    // and gets a fresh move start.
    pi = -1;
    input = engine::Vector3::zero;
    OnMoveEnd();
}

}  // namespace Orvane::PlayStage::Role::Act
