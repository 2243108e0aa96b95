#pragma once

namespace engine {
class ClassRegistry;
}

namespace Orvane {

// Registers the shell's classes: the start-up component, the ad bridge's receiver and the card models found by
// name.
void RegisterShellTypes(engine::ClassRegistry& registry);

}  // namespace Orvane
