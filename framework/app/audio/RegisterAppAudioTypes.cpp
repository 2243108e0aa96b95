/*
 * Hands AudioSourceSwitch to AddBehaviour with the caller's registry and keeps no state itself.
 */
#include "framework/app/audio/RegisterAppAudioTypes.h"

#include "framework/app/audio/AudioSourceSwitch.h"
#include "engine/reflect/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"

void RegisterAppAudioTypes(engine::ClassRegistry& registry) { engine::AddBehaviour<AudioSourceSwitch>(registry); }
