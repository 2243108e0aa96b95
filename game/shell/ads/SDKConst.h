#pragma once

#include <string>
#include <vector>

namespace Orvane {

// The operator's account settings for the ad network and the analytics SDK. They come from the platform settings
// file (engine::PlatformSettings, read by the current engine's platform), never from code.
// WARNING: these values are the operator's: nothing may log them; the analytics key is a secret.
// References stay valid while the current engine's platform lives.
class SDKConst {
public:
    SDKConst() = delete;

    // --- ad network ---
    static const std::string& CSJ_APP_ID();                                    // 7 decimal digits
    static const std::string& CSJ_SLOT_ID_BANNER_AD();                         // 9 decimal digits
    static const std::string& CSJ_SLOT_ID_FULL_SCREEN_VIDEO_AD();              // 9 decimal digits
    static const std::vector<std::string>& CSJ_SLOT_IDS_OF_REWARD_VIDEO_AD();  // 9 decimal digits each

    // --- analytics ---
    static const std::string& UM_APP_KEY();  // 24 lowercase hexadecimal digits; secret
    static const std::string& UM_CHANNEL();
};

}  // namespace Orvane
