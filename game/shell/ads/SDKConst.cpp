/*
 * Reads each account value from the current platform's settings at the moment of the call. Nothing
 * is cached here, so callers see the platform that is current then.
 */
#include "game/shell/ads/SDKConst.h"

#include "engine/platform/Platform.h"

namespace Orvane {
namespace {

// Returns a reference, since the accessors below pass on references into these settings.
const engine::PlatformSettings& Settings() { return engine::Platform::Current().Settings(); }

}  // namespace

const std::string& SDKConst::CSJ_APP_ID() { return Settings().ads.appId; }
const std::string& SDKConst::CSJ_SLOT_ID_BANNER_AD() { return Settings().ads.bannerSlotId; }
const std::string& SDKConst::CSJ_SLOT_ID_FULL_SCREEN_VIDEO_AD() { return Settings().ads.fullScreenVideoSlotId; }
const std::vector<std::string>& SDKConst::CSJ_SLOT_IDS_OF_REWARD_VIDEO_AD() {
    return Settings().ads.rewardVideoSlotIds;
}
const std::string& SDKConst::UM_APP_KEY() { return Settings().analytics.appKey; }
const std::string& SDKConst::UM_CHANNEL() { return Settings().analytics.channel; }

}  // namespace Orvane
