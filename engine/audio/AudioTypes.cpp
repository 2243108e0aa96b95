/*
 * Registers AudioSource with the class registry under its template name, and as a behaviour type.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine {

void RegisterAudioTypes(ClassRegistry& registry) {
    registry.Add<AudioSource>("Engine.AudioSource");
    RegisterBehaviour<AudioSource>();
}

}  // namespace engine
