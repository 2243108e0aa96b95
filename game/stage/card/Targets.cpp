/*
 * Looks up the running stage's role lists by side and returns them by reference.
 */
#include "game/stage/card/Targets.h"

#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"

namespace Orvane::PlayStage::ItemCard {

namespace {
const std::vector<engine::Ref<RoleBase>>& Side(bool hunters) {
    // A static list, so that the returned reference stays valid when there is no stage.
    static const std::vector<engine::Ref<RoleBase>> none;
    engine::Ref<Stage> stage = Stage::Instance();
    if (!stage) return none;
    return hunters ? stage->ctx.hunters : stage->ctx.escapers;
}
}  // namespace

// A hunter asks for Side(false), the escapers.
const std::vector<engine::Ref<RoleBase>>& OtherSide(const RoleBase& holder) { return Side(!holder.isHunter()); }

const std::vector<engine::Ref<RoleBase>>& OwnSide(const RoleBase& holder) { return Side(holder.isHunter()); }

}  // namespace Orvane::PlayStage::ItemCard
