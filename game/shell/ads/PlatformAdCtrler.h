#pragma once

#include "framework/app/platform/IADCtrler.h"

#include <memory>

class IFrameworkFacade;

namespace Orvane {

// The ad controller the game installs in the platform front (its InitPlatformAD): the Android ad bridge
// (CSJAndroidCtrler), or the stand-alone dialogs (FakeADCtrler over ff's UI manager) when the platform settings
// say ads.backend "Fake" or when the bridge can not be built (logged at error level).
std::shared_ptr<IADCtrler> MakePlatformAdCtrler(IFrameworkFacade& ff);

}  // namespace Orvane
