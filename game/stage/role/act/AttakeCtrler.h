#pragma once

#include "game/stage/role/act/IAttakeCtrler.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Role::Act {

// The role's attack controller: fires the mounted weapon through the role's magazine and makes the role recoil.
// - An attack is one bullet of the magazine, the animator trigger "Attake", one shot of the weapon along the
//   body's forward direction and a recoil: the move gate closed and the role slid backwards at 1 unit a second
//   until backTime after the attack.
// - A second attack during a recoil restarts the slide; the first attack's time-out still ends it and opens the
//   gate. The recoil holds one closer of the move gate at most, so overlapping recoils open it exactly once.
// - Made shared by the role's set-up (CCCtrlerIniter); the timers it sets never outlive it.
// - Main thread only.
class AttakeCtrler final : public IAttakeCtrler, public std::enable_shared_from_this<AttakeCtrler> {
public:
    static constexpr float backTime = 0.5f;  // seconds of the recoil

    explicit AttakeCtrler(engine::Ref<RoleBase> role) : role(std::move(role)) {}
    ~AttakeCtrler() override;
    AttakeCtrler(const AttakeCtrler&) = delete;
    AttakeCtrler& operator=(const AttakeCtrler&) = delete;

    engine::Ref<RoleBase> role;
    std::int32_t updateTimer = -1;  // the recoil slide's per-frame timer; -1 when none runs

    // x and z are not used: the shot goes where the body faces. Nothing happens when the magazine refuses or the
    // role has no live weapon.
    void Attake(float x, float z) override;
    // Ends the recoil: the slide stops and the move gate opens.
    void Reset();
    // True while the recoil holds the move gate closed.
    bool isBacking() const { return moveClosed_; }

private:
    void BackStep();
    void Slide(float dt);

    bool moveClosed_ = false;
};

}  // namespace Orvane::PlayStage::Role::Act
