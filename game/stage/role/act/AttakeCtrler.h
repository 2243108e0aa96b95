#pragma once

#include "game/stage/role/act/IAttakeCtrler.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Role::Act {

// The role's attack controller: fires the mounted weapon through the role's magazine and makes the role recoil.
// NOTE: the shot and the recoil slide come with the gun and its magazine; until then an attack does nothing.
class AttakeCtrler final : public IAttakeCtrler {
public:
    static constexpr float backTime = 0.5f;  // seconds of the recoil slide

    explicit AttakeCtrler(engine::Ref<RoleBase> role) : role(std::move(role)) {}

    engine::Ref<RoleBase> role;
    std::int32_t updateTimer = -1;  // the recoil slide's timer; -1 when none runs

    void Attake(float x, float z) override {}
};

}  // namespace Orvane::PlayStage::Role::Act
