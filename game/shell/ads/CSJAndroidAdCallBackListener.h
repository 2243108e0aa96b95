#pragma once

#include "framework/app/platform/ADTypes.h"
#include "framework/app/platform/CallBackListenerBase.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <string>

namespace Orvane {

// Takes the Android ad library's messages to the scene object "GameEntry" and turns them into results for the
// ad bridge (CSJAndroidCtrler), which sets the two actions.
// - Success: "AdSuccessCallBack", "AdPullFullScreenAdSuccess", "PullRewardAdSuccess". Failure: "AdLoadFailCallBack"
//   (no ad could be loaded: NotReady). No effect: "SplashAdShow", "SplashAdClose", "InfoAdShow".
//   "PermissionCallBack" passes its argument to onPermission.
// - Made by Create() on a persistent object; registered as "Orvane.CSJAndroidAdCallBackListener".
class CSJAndroidAdCallBackListener final : public CallBackListenerBase<CSJAndroidAdCallBackListener> {
public:
    CSJAndroidAdCallBackListener();

    std::string GAME_OBJECT_NAME() const override { return "GameEntry"; }

    ADResultAction onResult;                               // may be empty: results are then only logged
    std::function<void(const std::string&)> onPermission;  // may be empty

    // --- the Android side's messages ---
    void AdSuccessCallBack(const std::string& msg);
    void AdLoadFailCallBack(const std::string& msg);
    void AdPullFullScreenAdSuccess(const std::string& msg);
    void PullRewardAdSuccess(const std::string& msg);
    void SplashAdShow(const std::string& msg);
    void SplashAdClose(const std::string& msg);
    void InfoAdShow(const std::string& msg);
    void PermissionCallBack(const std::string& msg);

    // --- results ---
    void OnAdSuccess();
    void OnAdFail(ADFailReason reason);

    BOOST_DESCRIBE_CLASS(CSJAndroidAdCallBackListener, (), (), (), ())
};

ENGINE_TYPE_NAME(CSJAndroidAdCallBackListener, "Orvane.CSJAndroidAdCallBackListener")

}  // namespace Orvane
