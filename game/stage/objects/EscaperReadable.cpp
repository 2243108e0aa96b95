/*
 * Ties the reading of an escaper to its HP: Init subscribes to the model's isHpZero, whose changes
 * go through SetRangeOn to open or shut the range. StartRead and OnUpdate put an owner check in
 * front of the ItemReadable logic, and the trigger callbacks a disableTrigger check.
 */
#include "game/stage/objects/EscaperReadable.h"

#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Role {

namespace {
using FlagHandler = IObservable<bool>::Handler;
}

void EscaperReadable::Init(RoleBase& who, engine::Ref<ReadablePanel> bar, engine::Ref<engine::Collider> range) {
    owner = engine::Ref<RoleBase>(who);
    panel = std::move(bar);
    readCld = std::move(range);
    if (panel) panel->OnInit();
    OnInit();
    // Drops an earlier subscription first, so a repeated Init does not leave two handlers.
    Unlisten();
    if (who.model) {
        who.model->isHpZero.On(FlagHandler::Bind<&EscaperReadable::On_isHpZero_VC>(*this));
        listened_ = who.model;
    }
}

bool EscaperReadable::StartRead(RoleBase& role) {
    if (!ownerInPlay()) return false;
    return ItemReadable::StartRead(role);
}

void EscaperReadable::OnUpdate(float delta) {
    // Checked before progress is added, so a read cannot finish once its owner is gone.
    if (!ownerInPlay()) {
        OnReadCancle();
        return;
    }
    ItemReadable::OnUpdate(delta);
}

bool EscaperReadable::ownerInPlay() const { return !IsGone(owner); }

void EscaperReadable::SetRangeOn(bool isOn) {
    // Set before anyone is let out, so a contact raised by a leaving role's handler is already
    // ignored.
    disableTrigger = !isOn;
    if (isOn) return;
    if (updateTimer != -1) OnReadCancle();
    KickAllRolesOut();
}

void EscaperReadable::On_isHpZero_VC(const bool& nv, const bool&) { SetRangeOn(nv); }

void EscaperReadable::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
    if (disableTrigger) return;
    ItemReadable::OnTriggerEnter(other);
}

void EscaperReadable::OnTriggerExit(const engine::Ref<engine::Collider>& other) {
    if (disableTrigger) return;
    ItemReadable::OnTriggerExit(other);
}

void EscaperReadable::OnDisable() {
    // The owner left play (its object is switched off): nobody may go on reading it from afar.
    if (updateTimer != -1) OnReadCancle();
    KickAllRolesOut();
}

void EscaperReadable::OnDestroy() {
    Unlisten();
    ItemReadable::OnDestroy();
}

void EscaperReadable::Unlisten() {
    // The weak handle yields null if the model died first; then there is nothing to unsubscribe
    // from.
    if (auto model = listened_.lock()) model->isHpZero.Off(FlagHandler::Bind<&EscaperReadable::On_isHpZero_VC>(*this));
    listened_.reset();
}

}  // namespace Orvane::PlayStage::Role
