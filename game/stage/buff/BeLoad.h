#pragma once

#include "game/stage/buff/BuffBase.h"
#include "framework/app/widgets/CameraAlignment.h"
#include "engine/core/Ref.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace Orvane::PlayStage::Buff {

// Riding in a team-mate's car (the driver, the argument, a Ref<RoleBase>): the rider is a child of the car's load
// root, seated by SetIndex, with its own moving, jumping and character controller off and its head panel kept
// facing the camera. At the end it is put back at the scene root, upright, and walks again.
// - A driver without a car (or a car without a load root) leaves the rider where it stands, held still.
class BeLoad : public Base {
public:
    float moveMul = -100;  // added to the move-speed multiplier while on

    // The seat: the rider's local position under the load root becomes (0, 1.2 x index, 0).
    void SetIndex(std::int32_t index);

    BOOST_DESCRIBE_CLASS(BeLoad, (Base), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;

private:
    void CharacterControllerOn(bool on);

    engine::Ref<CameraAlignment> alignment_;  // added to the head panel's object while on
};
ENGINE_TYPE_NAME(BeLoad, "Orvane.PlayStage.Buff.BeLoad")

}  // namespace Orvane::PlayStage::Buff
