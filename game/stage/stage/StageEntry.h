#pragma once

#include "game/shell/startup/IStageEntry.h"

#include <memory>

namespace engine {
class PhysicsWorld;
}

namespace Orvane::PlayStage {

// The stage as the game manager reaches it (installed by RegisterStageTypes): starts a match in the play scene
// and, once the scene has gone, drops what the stage keeps beyond it.
class StageEntry final : public IStageEntry {
public:
    void StartStage(const std::shared_ptr<GameStartConfig>& config) override;
    void TeardownStage() override { Teardown(); }

    // The physics rules a match relies on: triggers never meet triggers (one contact per role), one object tree
    // never meets itself (no role hits or rescues itself) and controllers do not block each other (a hunter
    // comes close enough to a knocked escaper).
    static void ApplyPhysicsRules(engine::PhysicsWorld& world);
    // Empties the stage's run-wide state: the collider registry.
    static void Teardown();
};

}  // namespace Orvane::PlayStage
