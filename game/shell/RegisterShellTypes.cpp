/*
 * Fills the registry with the shell's types: StartUp directly as a behaviour, the card models and
 * ad types through their own functions.
 */
#include "game/shell/RegisterShellTypes.h"

#include "game/shell/ads/RegisterShellAdTypes.h"
#include "game/shell/model/ModelItemCard.h"
#include "game/shell/startup/StartUp.h"
#include "engine/reflect/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"

namespace Orvane {

void RegisterShellTypes(engine::ClassRegistry& registry) {
    engine::AddBehaviour<StartUp>(registry);
    RegisterShellModelTypes(registry);
    RegisterShellAdTypes(registry);
}

}  // namespace Orvane
