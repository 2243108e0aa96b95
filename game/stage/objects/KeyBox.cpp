#include "game/stage/objects/KeyBox.h"

#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cstddef>

namespace Orvane::PlayStage {

namespace {
using PhaseHandler = IObservable<Phase>::Handler;
}

// ==== Reading ====

bool KeyBox::StartRead(RoleBase& role) {
    if (isFinish.Value()) return false;
    const engine::Ref<RoleBase> r(role);
    if (IsGone(r)) return false;
    // Readers that left play without a word: a read they alone kept running ends here, progress kept.
    if (DropGoneReaders() && readingRoles.empty() && updateTimer != -1) OnReadCancle();
    if (std::find(readingRoles.begin(), readingRoles.end(), r) != readingRoles.end()) return false;
    readingRoles.push_back(r);
    bool started = false;
    if (readingRoles.size() == 1 && updateTimer == -1) {
        if (panel) panel->OnStartRead();
        StartUpdate();
        started = true;
    }
    // NOTE: the readers asked before may have walked off without answering; a newcomer is asked too, so the
    // box goes on as soon as anybody still there answers. The first answer wins as ever.
    if (isWaiting.Value()) AskUnlock(role);
    return started;
}

bool KeyBox::StopRead(RoleBase& role) {
    if (updateTimer == -1 || !RemoveReader(role)) return false;
    DropGoneReaders();
    if (!readingRoles.empty()) return false;
    OnReadCancle();
    return true;
}

void KeyBox::OnRoleGone(RoleBase& role) {
    RemoveReader(role);
    DropGoneReaders();
    if (readingRoles.empty() && updateTimer != -1) OnReadCancle();
    std::erase(enterRoles, engine::Ref<RoleBase>(role));
}

void KeyBox::OnUpdate(float delta) {
    DropGoneReaders();
    if (readingRoles.empty()) {
        OnReadCancle();
        return;
    }
    if (isWaiting.Value()) return;
    process += (time > 0 ? delta / time : 1.0f) * static_cast<float>(readingRoles.size());
    if (process >= 1) {
        OnReadFinish();
        return;
    }
    ShowProcess();
    if (process >= nextEventPoint) {
        raisedPoint_ = nextEventPoint;
        isWaiting.Value(true);
        // A listener of isWaiting may have finished the box meanwhile.
        if (isWaiting.Value() && !isFinish.Value()) RaiseUnlock();
    }
}

void KeyBox::OnReadFinish() {
    const std::vector<engine::Ref<RoleBase>> readers = readingRoles;
    ItemReadable::OnReadFinish();
    readingRoles.clear();
    isFinish.Value(true);
    if (readCld) readCld->Enabled(false);
    if (mapSign) mapSign->SetActive(false);
    for (const engine::Ref<RoleBase>& r : readers)
        if (r && r->unlockCtrler) r->unlockCtrler->OnUnlockCancel();
    isWaiting.Value(false);
}

void KeyBox::OnUnlock(UnlockRsl rsl) {
    if (!isWaiting.Value() || isFinish.Value()) return;
    const auto index = static_cast<std::size_t>(rsl);
    if (index >= eventValues.size()) return;
    process = std::max(0.0f, process + eventValues[index]);
    RefreshNextEventPoint();
    // NOTE: a Normal answer to an event raised exactly at its point leaves the bar on that point; it must not
    // raise the same event again.
    if (nextEventPoint == raisedPoint_ && !(process < raisedPoint_)) {
        nextEventPoint = 2;
        for (float point : eventPoints)
            if (point > process) {
                nextEventPoint = point;
                break;
            }
    }
    isWaiting.Value(false);
}

void KeyBox::RefreshNextEventPoint() {
    for (float point : eventPoints)
        if (!(point < process)) {
            nextEventPoint = point;
            return;
        }
    nextEventPoint = 2;
}

// ==== Engine hooks ====

void KeyBox::Awake() {
    ItemReadable::Awake();
    ListenPhase(true);
    RefreshNextEventPoint();
}

void KeyBox::OnDestroy() {
    ListenPhase(false);
    // The answerers' challenges go with the box; a late answer finds the box gone and does nothing.
    if (isWaiting.Value())
        for (const engine::Ref<RoleBase>& r : readingRoles)
            if (r && r->unlockCtrler) r->unlockCtrler->OnUnlockCancel();
    readingRoles.clear();
    ItemReadable::OnDestroy();
}

// ==== Helpers ====

void KeyBox::On_phase_VC(const Phase& nv, const Phase& ov) {
    if (ov != Phase::GetKey || nv == Phase::GetKey) return;
    ListenPhase(false);
    if (!isFinish.Value()) OnReadFinish();
}

void KeyBox::ListenPhase(bool isOn) {
    if (isOn == phaseListened_) return;
    phaseListened_ = isOn;
    Stage::model().phase.Listen(isOn, PhaseHandler::Bind<&KeyBox::On_phase_VC>(*this));
}

void KeyBox::RaiseUnlock() {
    const std::vector<engine::Ref<RoleBase>> readers = readingRoles;
    for (const engine::Ref<RoleBase>& r : readers)
        if (r) AskUnlock(*r);
}

void KeyBox::AskUnlock(RoleBase& role) {
    if (!role.unlockCtrler) return;
    role.unlockCtrler->OnUnlock(
        [self = engine::Ref<KeyBox>(*this)](UnlockRsl rsl) {
            if (self) self->OnUnlock(rsl);
        },
        static_cast<int>(readingRoles.size()));
}

bool KeyBox::DropGoneReaders() {
    return std::erase_if(readingRoles, [](const engine::Ref<RoleBase>& r) { return IsGone(r); }) > 0;
}

bool KeyBox::RemoveReader(RoleBase& role) { return std::erase(readingRoles, engine::Ref<RoleBase>(role)) > 0; }

}  // namespace Orvane::PlayStage
