#pragma once

namespace engine {
class ClassRegistry;
}

namespace Orvane {

// Registers the ad receiver component ("Orvane.CSJAndroidAdCallBackListener") and its frame phases.
void RegisterShellAdTypes(engine::ClassRegistry& registry);

}  // namespace Orvane
