#include "game/stage/stage/StageEntry.h"

#include "game/stage/objects/ColliderMgr.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace Orvane::PlayStage {

void StageEntry::ApplyPhysicsRules(engine::PhysicsWorld& world) {
    world.TriggersMeetTriggers(false);
    world.TreesMeetThemselves(false);
    world.ControllersBlockEachOther(false);
}

void StageEntry::StartStage(const std::shared_ptr<GameStartConfig>& config) {
    // A match that ended without going home (a test, an aborted load) leaves nothing for this one.
    Teardown();
    ApplyPhysicsRules(engine::PhysicsWorld::Current());
    // NOTE: the match build (roles, HUD, phases) comes with the stage core; until then the scene stays as loaded.
    engine::Log::Info("[PlayStage] stage started");
}

void StageEntry::Teardown() { ColliderMgr::Instance().Clear(); }

}  // namespace Orvane::PlayStage
