/*
 * Hands the ad receiver's type to the given registry through AddBehaviour and keeps no state of
 * its own.
 */
#include "game/shell/ads/RegisterShellAdTypes.h"

#include "game/shell/ads/CSJAndroidAdCallBackListener.h"
#include "engine/reflect/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"

namespace Orvane {

void RegisterShellAdTypes(engine::ClassRegistry& registry) {
    engine::AddBehaviour<CSJAndroidAdCallBackListener>(registry);
}

}  // namespace Orvane
