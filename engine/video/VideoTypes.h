#pragma once

namespace engine {

class ClassRegistry;

// Registers the video components for templates: "Engine.VideoPlayer".
void RegisterVideoTypes(ClassRegistry& registry);

}  // namespace engine
