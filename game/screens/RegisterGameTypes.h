#pragma once

namespace engine {
class ClassRegistry;
}

namespace Orvane {

// Registers the screens' classes (pages, panels, the home scene's component) and installs the player of the
// collection's guide clips.
void RegisterScreenTypes(engine::ClassRegistry& registry);

// Registers every class the game's templates and scenes name, from the engine's up to the screens', and the
// classes the game finds by name. Called once at start, before the first scene is read; calling it again is
// harmless.
void RegisterGameTypes(engine::ClassRegistry& registry);

}  // namespace Orvane
