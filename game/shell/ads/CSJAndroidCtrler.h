#pragma once

#include "game/shell/ads/CSJAndroidAdCallBackListener.h"
#include "framework/app/platform/IADCtrler.h"
#include "framework/core/events/EventCenter.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AndroidObject.h"
#include "engine/reflect/Box.h"

#include <cstdint>
#include <string>
#include <vector>

class IFrameworkFacade;

namespace Orvane {

// The ad controller of the phone: turns the platform front's ShowAd / HideAd into calls on the Android ad library
// over the Android bridge, and hears the answers through its receiver on the object "GameEntry".
// - Built once at start-up; it makes the receiver, initialises the library with the app id and asks the Android
//   activity for its permissions. A failing Android call is logged and the controller stays usable: a video
//   request then gets no answer and ends by the ad controller's time-out.
// - Video: the show action runs at once, the result action waits (a newer request replaces it) until the first
//   result message; later ones are only logged. Banner: shown on the count's step from 0 to 1, hidden on the step
//   from 1 to 0.
// - A permission answered "NO" is asked again, at most ads.permissionAskLimit times (the platform settings).
// - OnProjectLeave / OnProjectReturn (GameEvent) on the facade's event centre hide and restore the receiver's name.
// - Account values come from SDKConst and are never logged. Main thread only.
class CSJAndroidCtrler final : public IADCtrler {
public:
    static constexpr const char* PACKAGE_NAME = "com.kettow.adsdklib.Host2Android";
    static constexpr const char* ACTIVITY_NAME = "com.marlop.utils.MHostActivity";

    // --- account settings (SDKConst) ---
    static const std::string& APP_ID();
    static const std::string& SLOT_ID_BANNER_AD();
    static const std::string& SLOT_ID_FULL_SCREEN_VIDEO_AD();
    static const std::vector<std::string>& SLOT_IDS_OF_REWARD_VIDEO_AD();
    // Next position in SLOT_IDS_OF_REWARD_VIDEO_AD.
    static inline std::int32_t INDEX_REWARD_VIDEO_ADS = 0;
    // The rewarded-video slot ids in turn, from the first again after the last.
    // IndexOutOfRange when there is none.
    static std::string SLOT_ID_REWARD_VIDEO_AD();

    // InvalidArgument when the settings have no rewarded-video slot id (nothing is made then). The facade gives
    // the event centre and must outlive the controller unless it is an engine object (then its death is seen).
    explicit CSJAndroidCtrler(IFrameworkFacade& ff);
    CSJAndroidCtrler(const CSJAndroidCtrler&) = delete;
    CSJAndroidCtrler& operator=(const CSJAndroidCtrler&) = delete;
    // Leaves the receiver in place (what it hears then reaches no bridge, or a newer one that took it over) and
    // unsubscribes from the event centre.
    ~CSJAndroidCtrler() override;

    // --- IADCtrler; the slot text is not used ---
    void PreLoadAd(ADType type, const std::string& slot, ADResultAction onResult) override;
    void ShowAd(ADType type, const std::string& slot, ADResultAction onResult, ADShowAction onShow) override;
    void HideAd(ADType type, const std::string& slot) override;

    // Banner shows minus hides; a hide without a show makes it negative.
    int showBannerCount() const { return showBannerCount_; }
    engine::Ref<CSJAndroidAdCallBackListener> listener() const { return listener_; }
    engine::Ref<engine::SceneObject> andCdGo() const { return andCdGo_; }
    // Times a refused permission was asked again.
    int permissionAsks() const { return permissionAsks_; }

private:
    void Init();
    void RequestPermission();
    void OnVideoAdResult(const ADResult& rsl);
    void OnPermission(const std::string& msg);
    void OnProjectLeave(const engine::Box&);
    void OnProjectReturn(const engine::Box&);
    // "<local date time> [CSJCtrler] - msg" to the information log.
    static void Log(const std::string& msg);
    // Runs an Android call logged under tag; a failure is logged as tag + "[error]" and the exception.
    template <class F>
    void AndroidCall(const char* tag, F call);

    engine::Ref<engine::SceneObject> andCdGo_;
    engine::Ref<CSJAndroidAdCallBackListener> listener_;
    ADResultAction onVideoResult_;
    engine::AndroidObject _ajc;
    int showBannerCount_ = 0;
    int permissionAsks_ = 0;

    EventCenter<engine::Box>* ec_ = nullptr;
    engine::WeakLife ecLife_;  // the facade's life when it is an engine object
    EventCenter<engine::Box>::Handler onLeave_;
    EventCenter<engine::Box>::Handler onReturn_;
    engine::Lifetime life_;  // seen by the receiver's actions
};

}  // namespace Orvane
