#include "game/stage/stage/Stage.h"

#include "game/stage/role/RoleBase.h"
#include "engine/base/Log.h"

namespace Orvane::PlayStage {

namespace {
engine::Ref<Stage>& CurrentStage() {
    static engine::Ref<Stage> stage;
    return stage;
}
}  // namespace

void Stage::Model::ClearAll() {
    phase.ClearAll();
    gettedKey.ClearAll();
    aliveEscapers.ClearAll();
}

Stage::Model& Stage::model() {
    static Model m;
    return m;
}

engine::Ref<Stage> Stage::Instance() { return CurrentStage(); }

bool Stage::IsInLockArea(const RoleBase& role) {
    engine::Ref<Stage> stage = Instance();
    if (!stage) return false;
    const engine::Vector3 at = role.GetTransform().Position();
    for (const engine::Ref<engine::Collider>& area : stage->lockAreas)
        if (area && area->Bounds().Contains(at)) return true;
    return false;
}

void Stage::SetTrap(engine::Vector3 pos) {
    // NOTE: the trap template comes with the stage items.
    engine::Log::Warning("[Stage] SetTrap: no trap template");
}

void Stage::Awake() { CurrentStage() = engine::Ref<Stage>(this); }

void Stage::OnDestroy() {
    model().ClearAll();
    if (CurrentStage().Get() == this) CurrentStage() = {};
}

}  // namespace Orvane::PlayStage
