/*
 * Reads a role from an argument holding a reference to either RoleBase or Player, as exact type
 * matching would miss the second.
 */
#include "game/stage/buff/BuffArg.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Buff {

engine::Ref<RoleBase> RoleArg(const engine::Box& arg) {
    if (const auto* r = arg.TryAs<engine::Ref<RoleBase>>()) return *r;
    if (const auto* p = arg.TryAs<engine::Ref<Player>>()) return engine::Ref<RoleBase>(*p);
    return {};
}

}  // namespace Orvane::PlayStage::Buff
