/*
 * Keeps handles to the tints it starts, so that they can be counted and killed later.
 */
#include "game/stage/buff/Tint.h"

#include "game/stage/role/RoleBase.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Orvane::PlayStage::Buff {

void Tint::To(RoleBase& role, engine::Color color) {
    // Finished tweens are dropped on each call, even without a renderer, so the list doesn't grow
    // with every tint.
    std::erase_if(tweens_, [](const engine::Tween& t) { return !t.IsActive(); });
    if (!role.rdr) return;
    tweens_.push_back(engine::Tweens::BlendableTint(role.rdr, color, kSeconds));
}

void Tint::Kill() {
    for (engine::Tween& t : tweens_)
        if (t.IsActive()) t.Kill();
    tweens_.clear();
}

std::size_t Tint::Running() const {
    // Finished tweens may still be stored: of three with one finished, this gives 2.
    return std::count_if(tweens_.begin(), tweens_.end(), [](const engine::Tween& t) { return t.IsActive(); });
}

}  // namespace Orvane::PlayStage::Buff
