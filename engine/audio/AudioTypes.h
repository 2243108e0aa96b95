#pragma once

namespace engine {

class ClassRegistry;

// Registers the audio components for templates: "engine.AudioSource".
void RegisterAudioTypes(ClassRegistry& registry);

}  // namespace engine
