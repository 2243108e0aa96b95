#pragma once

#include "engine/core/math/Color.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Buff {

// The colour tints one buff lays on its role: blendable tweens of the tint of the role renderer's material, so the
// tints of several buffs add up. What is still running when the holder goes (the buff with its role) is killed.
class Tint {
public:
    static constexpr double kSeconds = 0.25;  // every tint, to its colour and back to white

    Tint() = default;
    Tint(const Tint&) = delete;
    Tint& operator=(const Tint&) = delete;
    ~Tint() { Kill(); }

    // Tweens the role's renderer towards color in kSeconds; nothing without a renderer.
    void To(RoleBase& role, engine::Color color);
    // Stops the running tints where they are.
    void Kill();
    // Tints of this holder still running.
    std::size_t Running() const;

private:
    std::vector<engine::Tween> tweens_;
};

}  // namespace Orvane::PlayStage::Buff
