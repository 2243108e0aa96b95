#pragma once

namespace engine {
class ClassRegistry;
}

namespace Orvane {

// Registers the stage's classes (roles, their parts, triggers, buff kinds, card controllers), installs the buff
// kinds and the card controller classes into their tables, and installs the stage into the game manager.
// Called once at start; calling it again is harmless.
void RegisterStageTypes(engine::ClassRegistry& registry);

}  // namespace Orvane
