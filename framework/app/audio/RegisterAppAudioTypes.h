#pragma once

namespace engine {
class ClassRegistry;
}

// Registers the audio source switch under its own name ("AudioSourceSwitch"), so that scene and template files
// place it. Registering twice changes nothing.
void RegisterAppAudioTypes(engine::ClassRegistry& registry);
