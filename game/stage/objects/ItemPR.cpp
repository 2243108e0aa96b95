/*
 * Wires two child ranges to one item. Awake subscribes to the relays, each handler resolves the
 * collider to a role through ColliderMgr, and the role goes on to OnRolePick, OnRoleEnter or
 * OnRoleExit; OnDestroy undoes the subscriptions.
 */
#include "game/stage/objects/ItemPR.h"

#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/objects/ColliderType.h"
#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage {

namespace {
using ColliderHandler = engine::Event<engine::Ref<engine::Collider>>::Handler;
}

void ItemPR::Awake() {
    // ItemReadable::Awake is not called, because Awake_Read initialises the panel itself and
    // calling both would do so twice.
    Awake_Pick();
    Awake_Read();
}

void ItemPR::Awake_Pick() {
    if (pickTer) pickTer->on.Add(ColliderHandler::Bind<&ItemPR::OnPickTriggerEnter>(*this));
}

void ItemPR::Awake_Read() {
    if (readTer) readTer->on.Add(ColliderHandler::Bind<&ItemPR::OnReadTriggerEnter>(*this));
    if (readTex) readTex->on.Add(ColliderHandler::Bind<&ItemPR::OnReadTriggerExit>(*this));
    if (panel) panel->OnInit();
}

void ItemPR::OnDestroy() {
    // The binding must match the one given to Add, method and object alike.
    if (pickTer) pickTer->on.Remove(ColliderHandler::Bind<&ItemPR::OnPickTriggerEnter>(*this));
    if (readTer) readTer->on.Remove(ColliderHandler::Bind<&ItemPR::OnReadTriggerEnter>(*this));
    if (readTex) readTex->on.Remove(ColliderHandler::Bind<&ItemPR::OnReadTriggerExit>(*this));
    // The base clears the read timer, so it must still run.
    ItemReadable::OnDestroy();
}

void ItemPR::OnPickTriggerEnter(const engine::Ref<engine::Collider>& other) {
    engine::Ref<RoleBase> role;
    if (!ColliderMgr::Instance().TryGet<RoleBase>(other, ColliderType::Role, role)) return;
    OnRolePick(*role);
}

void ItemPR::OnReadTriggerEnter(const engine::Ref<engine::Collider>& other) {
    engine::Ref<RoleBase> role;
    if (!ColliderMgr::Instance().TryGet<RoleBase>(other, ColliderType::Role, role)) return;
    OnRoleEnter(*role);
}

void ItemPR::OnReadTriggerExit(const engine::Ref<engine::Collider>& other) {
    engine::Ref<RoleBase> role;
    if (!ColliderMgr::Instance().TryGet<RoleBase>(other, ColliderType::Role, role)) return;
    OnRoleExit(*role);
}

}  // namespace Orvane::PlayStage
