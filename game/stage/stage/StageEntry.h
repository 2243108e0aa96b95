#pragma once

#include "game/stage/build/Context.h"
#include "game/shell/startup/IStageEntry.h"

#include <memory>

namespace engine {
class PhysicsWorld;
}

namespace Orvane::PlayStage {

// The stage as the game manager reaches it (installed by RegisterStageTypes): starts a match in the play scene,
// reports the player's status at its end and, once the scene has gone, drops what the stage keeps beyond it.
class StageEntry final : public IStageEntry {
public:
    // Sets the physics rules and starts the loaded scene's stage: on the match built from the player's choices
    // (InitCtrler, BuildCtrler) or, without choices, on the roles placed in the scene (see SceneContext). Without
    // a stage in the scene nothing starts and a warning says so. A match that cannot be built (a role or skin
    // template missing, a bad configuration) is logged and the game manager takes the player home.
    void StartStage(const std::shared_ptr<GameStartConfig>& config) override;
    void TeardownStage() override { Teardown(); }
    // Subscribes to the stage's End: handler gets the member name of the player role's status then (nothing is
    // reported for a match without a player role).
    void ListenStageEnd(StageEndHandler handler) override;

    // The physics rules a match relies on: triggers never meet triggers (one contact per role), one object tree
    // never meets itself (no role hits or rescues itself) and controllers do not block each other (a hunter
    // comes close enough to a knocked escaper).
    static void ApplyPhysicsRules(engine::PhysicsWorld& world);
    // The roles set up in the loaded scenes (with a model), in scene order: the first hunter to hunters, every
    // other role to escapers, the first isPlayer role as player, with the UIInputCtrler on its object.
    static Context SceneContext();
    // Empties the stage's run-wide state: the collider registry, the stage model and the stage's event centres
    // (all already empty when the stage's scene has gone).
    static void Teardown();
};

}  // namespace Orvane::PlayStage
