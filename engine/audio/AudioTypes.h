#pragma once

namespace engine {

class ClassRegistry;

// Registers the audio components for templates: "Engine.AudioSource".
void RegisterAudioTypes(ClassRegistry& registry);

}  // namespace engine
