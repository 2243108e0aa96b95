#include "game/stage/objects/ItemReadable.h"

#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/objects/ColliderType.h"
#include "game/stage/role/RoleBase.h"
#include "framework/core/timer/Timer.h"

#include <algorithm>

namespace Orvane::PlayStage {

// ==== Range ====

bool ItemReadable::InOutFilter(RoleBase&, bool) { return true; }

bool ItemReadable::OnRoleEnter(RoleBase& role) {
    if (!InOutFilter(role, true)) return false;
    // Destroyed roles are dropped here rather than on every leave: nobody is told about them.
    std::erase_if(enterRoles, [](const engine::Ref<RoleBase>& r) { return !r; });
    if (IsInRange(role)) return false;
    enterRoles.emplace_back(role);
    role.OnInItemRange(*this);
    return true;
}

bool ItemReadable::OnRoleExit(RoleBase& role) {
    // NOTE: the filter is asked for its side effects only (a lock door shuts behind a hunter); every admitted
    // role leaving is let out, or a role that stopped being admitted inside the range would stay listed for ever.
    InOutFilter(role, false);
    StopRead(role);
    auto it = std::find(enterRoles.begin(), enterRoles.end(), engine::Ref<RoleBase>(role));
    if (it == enterRoles.end()) return false;
    enterRoles.erase(it);
    role.OnOutItemRange(*this);
    return true;
}

bool ItemReadable::IsInRange(const RoleBase& role) const {
    const engine::Ref<RoleBase> r(const_cast<RoleBase&>(role));
    return std::find(enterRoles.begin(), enterRoles.end(), r) != enterRoles.end();
}

// ==== Reading ====

bool ItemReadable::StartRead(RoleBase& role) {
    if (IsGone(engine::Ref<RoleBase>(role))) return false;
    // A read whose reader left play without a word ends here, so it blocks nobody.
    if (updateTimer != -1 && IsGone(readingRole)) OnReadCancle();
    if (updateTimer != -1 || !IsGone(readingRole)) return false;
    readingRole = engine::Ref<RoleBase>(role);
    StartUpdate();
    if (panel) panel->OnStartRead();
    return true;
}

bool ItemReadable::StopRead(RoleBase& role) {
    if (updateTimer == -1 || readingRole != engine::Ref<RoleBase>(role)) return false;
    OnReadCancle();
    readingRole = {};
    return true;
}

void ItemReadable::OnRoleGone(RoleBase& role) {
    const engine::Ref<RoleBase> r(role);
    if (readingRole == r) {
        if (updateTimer != -1) OnReadCancle();
        readingRole = {};
    }
    std::erase(enterRoles, r);
}

void ItemReadable::OnUpdate(float delta) {
    if (IsGone(readingRole)) {
        OnReadCancle();
        return;
    }
    process += time > 0 ? delta / time : 1.0f;
    if (process >= 1)
        OnReadFinish();
    else
        ShowProcess();
}

void ItemReadable::OnReadFinish() {
    if (panel) panel->OnReadFinish();
    Reset(isKickAllRoleAtFinish(), isResetProcessAtFinish() ? 0.0f : 1.0f);
}

void ItemReadable::OnReadCancle() {
    if (panel) panel->OnReadCancle();
    if (isResetProcessAtCancle())
        Reset(isKickAllRoleAtCancle(), 0.0f);
    else
        Reset(isKickAllRoleAtCancle());
}

void ItemReadable::Reset(bool isKickAll, float pcs) {
    process = pcs;
    ShowProcess();
    Reset(isKickAll);
}

void ItemReadable::Reset(bool isKickAll) {
    Timer::ClearTimer(updateTimer);
    updateTimer = -1;
    if (isKickAll) KickAllRolesOut();
    readingRole = {};
}

void ItemReadable::KickAllRolesOut() {
    // Emptied before anyone is told, so a role re-entering from its handler is admitted afresh.
    const std::vector<engine::Ref<RoleBase>> roles = std::move(enterRoles);
    enterRoles.clear();
    for (const engine::Ref<RoleBase>& r : roles)
        if (r) r->OnOutItemRange(*this);
}

bool ItemReadable::IsGone(const engine::Ref<RoleBase>& role) {
    if (!role) return true;
    const std::shared_ptr<Role::Model>& model = role->model;
    if (!model) return false;
    const Role::Status status = model->status.Value();
    return status == Role::Status::Dead || status == Role::Status::Exited || model->isDead.Value() ||
           model->isExit.Value();
}

// ==== Engine hooks ====

void ItemReadable::Awake() {
    if (panel) panel->OnInit();
}

void ItemReadable::OnDestroy() {
    Timer::ClearTimer(updateTimer);
    updateTimer = -1;
}

void ItemReadable::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
    engine::Ref<RoleBase> role;
    if (!ColliderMgr::Instance().TryGet<RoleBase>(other, ColliderType::Role, role)) return;
    OnRoleEnter(*role);
}

void ItemReadable::OnTriggerExit(const engine::Ref<engine::Collider>& other) {
    engine::Ref<RoleBase> role;
    if (!ColliderMgr::Instance().TryGet<RoleBase>(other, ColliderType::Role, role)) return;
    OnRoleExit(*role);
}

void ItemReadable::StartUpdate() {
    Timer::ClearTimer(updateTimer);
    updateTimer = Timer::SetUpdate([self = engine::Ref<ItemReadable>(*this)](float delta) {
        if (self) self->OnUpdate(delta);
    });
}

void ItemReadable::ShowProcess() {
    if (panel) panel->ShowProcess(process);
}

}  // namespace Orvane::PlayStage
