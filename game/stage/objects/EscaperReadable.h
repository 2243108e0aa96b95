#pragma once

#include "game/stage/objects/ItemReadable.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

namespace Orvane::PlayStage::Role {

class Model;

// A knocked-down escaper as a readable object: carried by the escaper's own object, whose trigger colliders are
// its range, and live only while the escaper is at HP 0.
// - Init binds it to its owner and the owner's head-panel bar; the range follows the owner's isHpZero from then
//   on (no call for the current value: a role already standing beside the owner when it falls must leave the
//   range and come back to be admitted).
// - While the range is off (disableTrigger) every contact is ignored. Switching it off lets every role in range
//   out and ends a running read, so nobody keeps a range they can no longer be seen to leave; the same happens
//   when the owner's object is switched off (it left play).
// - An owner that has left play (dead, exited) is never read.
// - The progress goes back to 0 at every finish.
class EscaperReadable : public ItemReadable {
public:
    engine::Ref<RoleBase> owner;
    bool disableTrigger = true;  // the range ignores every contact while true

    std::string_view ClassName() const override { return "EscaperReadable"; }

    // Binds the readable to owner (once, by the owner's OnCreate); readCld is none for the role readables.
    void Init(RoleBase& owner, engine::Ref<ReadablePanel> panel, engine::Ref<engine::Collider> readCld);
    // Runs at the end of Init.
    virtual void OnInit() {}

    bool StartRead(RoleBase& role) override;
    void OnUpdate(float delta) override;
    bool isResetProcessAtFinish() const override { return true; }

    BOOST_DESCRIBE_CLASS(EscaperReadable, (ItemReadable), (), (), ())

protected:
    // The panel is set up by Init, not at wake.
    void Awake() override {}
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;
    // True when the owner is bound and still in play.
    bool ownerInPlay() const;
    // Switches the range on or off; off lets everyone out and ends a running read.
    void SetRangeOn(bool isOn);

private:
    void On_isHpZero_VC(const bool& nv, const bool& ov);
    void Unlisten();

    std::weak_ptr<Model> listened_;  // the owner's model while subscribed
};
ENGINE_TYPE_NAME(EscaperReadable, "Orvane.PlayStage.Role.EscaperReadable")

}  // namespace Orvane::PlayStage::Role
