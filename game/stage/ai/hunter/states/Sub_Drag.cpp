/*
 * Takes the dragged escapers to a lock area in two legs: to the anchor outside the nearest lock
 * door, then to the area's centre, where they are released. OnStart picks the route and clears the
 * counts, and Update_Main follows it, with subState holding the current leg. A second leg that
 * takes too long is begun again from the door until the tries run out.
 */
#include "game/stage/ai/hunter/states/Sub_Drag.h"

#include "game/stage/objects/LockDoor.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Orvane::PlayStage::Role::AI::Hunter::States {

namespace {

// The element of list whose position is nearest to at (squared 3D distance); the first of equal ones.
template <class T>
engine::Ref<T> Nearest(const std::vector<engine::Ref<T>>& list, engine::Vector3 at) {
    engine::Ref<T> best;
    float bestD2 = 0;
    for (const engine::Ref<T>& item : list) {
        if (!item) continue;
        const float d2 = (item->GetTransform().Position() - at).sqrMagnitude();
        // The strict comparison keeps the earlier of two equally near items.
        if (!best || d2 < bestD2) {
            best = item;
            bestD2 = d2;
        }
    }
    return best;
}

}  // namespace

void Sub_Drag::OnStart() {
    Sub_StateBase::OnStart();
    subState = SubState::ToOutDoor;
    legSteps = 0;
    legTries = 0;
    door = {};
    lockArea = {};
    const Stage* s = stage();
    const RoleBase* self = role();
    if (s == nullptr || self == nullptr) return;
    door = Nearest(s->lockDoors, self->GetTransform().Position());
    // Measured from the door, not the hunter, so that the area fits the door chosen.
    if (door) lockArea = Nearest(s->lockAreas, door->GetTransform().Position());
}

void Sub_Drag::Update_Main() {
    RoleBase* self = role();
    Act::NavInputCtrler* input = nav();
    if (self == nullptr || input == nullptr || !door || !door->outdoorAnchor || !lockArea) return;
    switch (subState) {
        case SubState::ToOutDoor:
            if (!NavWith(door->outdoorAnchor.Get(), kAnchorShort, kAnchorReach)) return;
            subState = SubState::ToAreaCenter;
            legSteps = 0;
            ++legTries;
            input->SetPath({lockArea->GetTransform().Position()});
            return;
        case SubState::ToAreaCenter: {
            const engine::Vector3 centre = lockArea->GetTransform().Position();
            // This distance includes height, unlike the flat arrival test in NavWith.
            if ((self->GetTransform().Position() - centre).sqrMagnitude() <= kCentreReach * kCentreReach) {
                Release(*self);
                return;
            }
            if (++legSteps < kLegSteps) return;
            // legTries rose when this leg began, so a limit of 2 would release at the second leg
            // that times out, wherever the hunter then stands.
            if (legTries >= kLegTries) {
                Release(*self);
                return;
            }
            // Back to the door, and the leg again from there.
            subState = SubState::ToOutDoor;
            NavWith(door->outdoorAnchor.Get(), kAnchorShort, kAnchorReach);
            return;
        }
        // After the release no more is sent, which leaves the path out undisturbed.
        case SubState::OutLockArea: return;
    }
}

void Sub_Drag::Release(RoleBase& self) {
    subState = SubState::OutLockArea;
    self.ReleaseAllDrags();
    // Leads the hunter back out to the door's outer anchor.
    if (Act::NavInputCtrler* input = nav(); input != nullptr && door && door->outdoorAnchor)
        input->SetPath({door->outdoorAnchor->Position()});
}

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
