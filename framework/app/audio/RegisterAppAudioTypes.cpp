#include "framework/app/audio/RegisterAppAudioTypes.h"

#include "framework/app/audio/AudioSourceSwitch.h"

#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"

void RegisterAppAudioTypes(engine::ClassRegistry& registry) {
    registry.Add<AudioSourceSwitch>();
    engine::RegisterBehaviour<AudioSourceSwitch>();
}
