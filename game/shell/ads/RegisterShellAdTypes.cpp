#include "game/shell/ads/RegisterShellAdTypes.h"

#include "game/shell/ads/CSJAndroidAdCallBackListener.h"

#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"

namespace Orvane {

void RegisterShellAdTypes(engine::ClassRegistry& registry) {
    registry.Add<CSJAndroidAdCallBackListener>();
    engine::RegisterBehaviour<CSJAndroidAdCallBackListener>();
}

}  // namespace Orvane
