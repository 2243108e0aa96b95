/*
 * Hands VideoPlayer to AddBehaviour with the caller's registry and keeps no state itself.
 */
#include "engine/video/VideoTypes.h"

#include "engine/core/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoTypes(ClassRegistry& registry) { AddBehaviour<VideoPlayer>(registry); }

}  // namespace engine
