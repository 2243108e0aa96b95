#pragma once

#include "game/stage/objects/IReadableItem.h"
#include "game/stage/objects/ItemBase.h"
#include "game/stage/objects/ReadablePanel.h"
#include "game/stage/role/RoleBase.h"  // complete for the handles to roles kept here
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Orvane::PlayStage {

// A stage object that a role reads by standing still in its range: a progress bar fills over time seconds and a
// finished read does the object's deed. This base is read by one role at a time.
// - Range: roles entering readCld's trigger (through their registered colliders) are admitted by InOutFilter and
//   told OnInItemRange; every admitted role leaving it is let out and told OnOutItemRange, whatever the filter
//   says (a role knocked down inside a range must still leave it).
// - A read ignores the range while the reader stays inside; a reader that leaves it (dragged, pushed) or leaves
//   play (OnRoleGone, or its handle reading none) stops reading.
// - The read runs on a per-frame timer of the timer service, cleared when the read ends and when the object is
//   destroyed.
// - Main thread only.
class ItemReadable : public ItemBase, public engine::PhysicsListener, public IReadableItem {
public:
    // ==== Fields ====
    engine::Ref<ReadablePanel> panel;
    engine::Ref<engine::Collider> readCld;  // the read range; switched off when the object is done for good
    float time = 3;                         // seconds of one read by one reader

    std::vector<engine::Ref<RoleBase>> enterRoles;  // admitted roles inside the range, in the order they came
    engine::Ref<RoleBase> readingRole;              // the role whose read runs, or none
    float process = 0;                              // 0 to 1
    int updateTimer = -1;                           // the read's per-frame timer, -1 while no read runs

    std::string_view ClassName() const override { return "ItemReadable"; }

    // ==== Range ====
    // Whether role is admitted (isEnter) or let out; subclasses may act on the call (lock doors open for hunters).
    virtual bool InOutFilter(RoleBase& role, bool isEnter);
    // True when role was admitted now.
    virtual bool OnRoleEnter(RoleBase& role);
    // True when role was let out now. A reader leaving stops its read first.
    virtual bool OnRoleExit(RoleBase& role);
    bool IsInRange(const RoleBase& role) const;

    // ==== Reading ====
    bool StartRead(RoleBase& role) override;
    bool StopRead(RoleBase& role) override;
    // Stops role's read and forgets it among the roles in range, without telling it (it is leaving play).
    void OnRoleGone(RoleBase& role) override;
    virtual void OnUpdate(float delta);
    virtual bool isResetProcessAtFinish() const { return false; }
    virtual bool isResetProcessAtCancle() const { return true; }
    virtual bool isKickAllRoleAtFinish() const { return true; }
    virtual bool isKickAllRoleAtCancle() const { return false; }
    virtual void OnReadFinish();
    virtual void OnReadCancle();
    // process = pcs, shown, then Reset(isKickAll).
    virtual void Reset(bool isKickAll, float pcs);
    // Clears the read's timer and the reader; with isKickAll, KickAllRolesOut.
    virtual void Reset(bool isKickAll);
    // Lets every role in range out; roles still inside must leave and come back to be admitted again.
    virtual void KickAllRolesOut();

    // True for none, a destroyed role and a role that has left the match (dead or exited).
    static bool IsGone(const engine::Ref<RoleBase>& role);

    BOOST_DESCRIBE_CLASS(ItemReadable, (ItemBase), (panel, readCld, time), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;

    // Registers the per-frame call of OnUpdate.
    void StartUpdate();
    // process shown on the panel's slider.
    void ShowProcess();
};
ENGINE_TYPE_NAME(ItemReadable, "Orvane.PlayStage.ItemReadable")

}  // namespace Orvane::PlayStage
