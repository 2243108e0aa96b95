#include "game/shell/RegisterShellTypes.h"

#include "game/shell/ads/RegisterShellAdTypes.h"
#include "game/shell/model/ModelItemCard.h"
#include "game/shell/startup/StartUp.h"

#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"

namespace Orvane {

void RegisterShellTypes(engine::ClassRegistry& registry) {
    registry.Add<StartUp>();
    engine::RegisterBehaviour<StartUp>();
    RegisterShellModelTypes(registry);
    RegisterShellAdTypes(registry);
}

}  // namespace Orvane
