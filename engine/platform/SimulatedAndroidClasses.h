#pragma once

#include "engine/platform/AndroidClassRegistry.h"

namespace engine {

// The Android classes simulated on Linux, as the game reaches them over the bridge:
// - "com.kettow.adsdklib.Host2Android", the ad library: "InitCSJSDK"(String appId, String name),
//   "ShowRewardVideoAd"(String slot), "ShowFullScrrenVideoAd"(String slot), "ShowBanner"(String slot, int, int,
//   int), "hideBanner"(). Video requests are answered to the object "GameEntry" through the message bus as the
//   platform's AndroidSimulation says (see AdOutcome); a request before "InitCSJSDK" answers "AdLoadFailCallBack".
//   Banners are only logged.
// - "com.marlop.utils.MHostActivity", the permission activity: "RequestPermission"(String object, String method)
//   answers simulation.permissionAnswer to that object and method after simulation.answerSeconds.
// - "com.tovrin.androidsystemutils.SystemUtils", system utilities: "PlayVibrate"(long[] pattern, int repeat)
//   logs the pattern.
// Every class takes no constructor arguments. Ids are never logged: they are the operator's.
void RegisterSimulatedAndroidClasses(AndroidClassRegistry& registry);

// The object the Android ad library answers to.
inline constexpr const char* kAdReceiverObject = "GameEntry";

}  // namespace engine
