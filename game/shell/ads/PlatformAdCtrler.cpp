/*
 * Picks the ad controller on each call and keeps no state. The Fake setting is tested first, so
 * the Android bridge is not constructed at all then.
 */
#include "game/shell/ads/PlatformAdCtrler.h"

#include "game/shell/ads/CSJAndroidCtrler.h"
#include "framework/app/facade/IFrameworkFacade.h"
#include "framework/app/platform/FakeADCtrler.h"
#include "framework/core/log/Console.h"
#include "engine/platform/Platform.h"

#include <exception>

namespace Orvane {

std::shared_ptr<IADCtrler> MakePlatformAdCtrler(IFrameworkFacade& ff) {
    if (engine::Platform::Current().Settings().ads.backend == engine::AdBackend::Fake)
        return std::make_shared<FakeADCtrler>(ff.ui());
    // A std::exception from the bridge's constructor, such as the one for settings without a
    // rewarded-video slot id, ends in the dialogs.
    try {
        return std::make_shared<CSJAndroidCtrler>(ff);
    } catch (const std::exception& e) {
        Console::Error(e);
        return std::make_shared<FakeADCtrler>(ff.ui());
    }
}

}  // namespace Orvane
