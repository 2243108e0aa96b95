/*
 * Receives named messages from the Android side and passes on their outcome. The constructor ties
 * each message name to a method; the ad messages that carry an outcome meet in OnAdSuccess or
 * OnAdFail, which build an ADResult for onResult. The permission answer takes its own way through
 * onPermission. The owner has to set both actions, as an outcome that arrives before that is just
 * logged.
 */
#include "game/shell/ads/CSJAndroidAdCallBackListener.h"

#include "engine/reflect/Enum.h"

namespace Orvane {

// The texts are the names the Android side sends, so they must stay as they are even if a method
// here is renamed. PermissionCallBack is also passed to Android by name from CSJAndroidCtrler.
CSJAndroidAdCallBackListener::CSJAndroidAdCallBackListener() {
    AcceptMessage("AdSuccessCallBack", &CSJAndroidAdCallBackListener::AdSuccessCallBack);
    AcceptMessage("AdLoadFailCallBack", &CSJAndroidAdCallBackListener::AdLoadFailCallBack);
    AcceptMessage("AdPullFullScreenAdSuccess", &CSJAndroidAdCallBackListener::AdPullFullScreenAdSuccess);
    AcceptMessage("PullRewardAdSuccess", &CSJAndroidAdCallBackListener::PullRewardAdSuccess);
    AcceptMessage("SplashAdShow", &CSJAndroidAdCallBackListener::SplashAdShow);
    AcceptMessage("SplashAdClose", &CSJAndroidAdCallBackListener::SplashAdClose);
    AcceptMessage("InfoAdShow", &CSJAndroidAdCallBackListener::InfoAdShow);
    AcceptMessage("PermissionCallBack", &CSJAndroidAdCallBackListener::PermissionCallBack);
}

void CSJAndroidAdCallBackListener::AdSuccessCallBack(const std::string& msg) {
    Log("[AdSuccessCallBack]" + msg);
    OnAdSuccess();
}

void CSJAndroidAdCallBackListener::AdLoadFailCallBack(const std::string& msg) {
    // NOTE: a load failure pays no reward: the request fails and the player sees the failure toast.
    Log("[AdLoadFailCallBack]" + msg);
    // NotReady keeps a failed load apart from NotCpl, which stands for a video that was not
    // watched to the end.
    OnAdFail(ADFailReason::NotReady);
}

void CSJAndroidAdCallBackListener::AdPullFullScreenAdSuccess(const std::string& msg) {
    Log("[AdPullFullScreenAdSuccess]" + msg);
    OnAdSuccess();
}

void CSJAndroidAdCallBackListener::PullRewardAdSuccess(const std::string& msg) {
    Log("[PullRewardAdSuccess]" + msg);
    OnAdSuccess();
}

// The splash and info messages are not answers to a video request, so they must not reach
// onResult, where they would end the one that is waiting.
void CSJAndroidAdCallBackListener::SplashAdShow(const std::string& msg) { Log("[SplashAdShow]" + msg); }
void CSJAndroidAdCallBackListener::SplashAdClose(const std::string& msg) { Log("[SplashAdClose]" + msg); }
void CSJAndroidAdCallBackListener::InfoAdShow(const std::string& msg) { Log("[InfoAdShow]" + msg); }

void CSJAndroidAdCallBackListener::PermissionCallBack(const std::string& msg) {
    Log("[PermissionCallBack]" + msg);
    // A copy: the action may replace itself.
    if (auto action = onPermission) action(msg);
}

void CSJAndroidAdCallBackListener::OnAdSuccess() {
    Log("[OnAdSuccess]");
    // Called through a copy, so the action may replace or clear onResult while it runs.
    if (auto action = onResult) action(ADResult{.isSuccess = true, .failReason = ADFailReason::None, .errorCode = 0});
}

void CSJAndroidAdCallBackListener::OnAdFail(ADFailReason reason) {
    Log("[OnAdFail] " + std::string(engine::EnumName(reason)));
    if (auto action = onResult) action(ADResult{.isSuccess = false, .failReason = reason, .errorCode = 0});
}

}  // namespace Orvane
