/*
 * Connects the ad front to the Android ad library: requests go out as calls on _ajc, and answers
 * come back as messages to the listener. One video callback is held at a time, from ShowAd until
 * OnVideoAdResult takes it out, while banners are counted and have no result. The constructor
 * checks the settings, makes the listener, subscribes to the leave and return events and then runs
 * Init, which needs the listener for its name. Errors in Android calls are logged and not passed
 * on to the caller.
 */
#include "game/shell/ads/CSJAndroidCtrler.h"

#include "game/shell/ads/SDKConst.h"
#include "game/shell/common/GameEvent.h"
#include "framework/app/facade/IFrameworkFacade.h"
#include "framework/core/log/Console.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Enum.h"

#include <exception>
#include <utility>

namespace Orvane {

namespace {

// Must equal the name under which the listener accepts the permission message, or the answer finds
// no method.
constexpr const char* kReceiverMethod = "PermissionCallBack";

}  // namespace

// ==== settings ====

const std::string& CSJAndroidCtrler::APP_ID() { return SDKConst::CSJ_APP_ID(); }
const std::string& CSJAndroidCtrler::SLOT_ID_BANNER_AD() { return SDKConst::CSJ_SLOT_ID_BANNER_AD(); }
const std::string& CSJAndroidCtrler::SLOT_ID_FULL_SCREEN_VIDEO_AD() {
    return SDKConst::CSJ_SLOT_ID_FULL_SCREEN_VIDEO_AD();
}
const std::vector<std::string>& CSJAndroidCtrler::SLOT_IDS_OF_REWARD_VIDEO_AD() {
    return SDKConst::CSJ_SLOT_IDS_OF_REWARD_VIDEO_AD();
}

// Each call hands out the next id. With three ids the calls give index 0, 1 and 2; the index is
// then 3, which is past the end, so the fourth call starts again at 0.
std::string CSJAndroidCtrler::SLOT_ID_REWARD_VIDEO_AD() {
    const std::vector<std::string>& ids = SLOT_IDS_OF_REWARD_VIDEO_AD();
    if (ids.empty()) throw engine::IndexOutOfRange("CSJAndroidCtrler: there is no rewarded-video slot id");
    // NOTE: also past the end (the list got shorter with new settings) the rotation starts again at the first.
    if (INDEX_REWARD_VIDEO_ADS < 0 || static_cast<std::size_t>(INDEX_REWARD_VIDEO_ADS) >= ids.size())
        INDEX_REWARD_VIDEO_ADS = 0;
    return ids[static_cast<std::size_t>(INDEX_REWARD_VIDEO_ADS++)];
}

void CSJAndroidCtrler::Log(const std::string& msg) { engine::Log::Info(callback_detail::LogLine("CSJCtrler", msg)); }

// An exception stops here after two log entries, so the caller goes on as after a normal call and
// learns of the failure from the log alone.
template <class F>
void CSJAndroidCtrler::AndroidCall(const char* tag, F call) {
    Log(tag);
    try {
        call();
    } catch (const std::exception& e) {
        Log(std::string(tag) + "[error]");
        Console::Error(e);
    }
}

// ==== life ====

CSJAndroidCtrler::CSJAndroidCtrler(IFrameworkFacade& ff) {
    // NOTE: the settings reader empties an account value it refuses; the bridge needs every one of them.
    std::string missing;
    // Gathers the empty fields before throwing, so one message names them together, for example "
    // [ads.appId] [ads.bannerSlotId]". This comes before the listener and the subscriptions, so a
    // refused bridge leaves neither behind.
    for (const auto& [empty, field] :
         {std::pair{APP_ID().empty(), "ads.appId"}, std::pair{SLOT_ID_BANNER_AD().empty(), "ads.bannerSlotId"},
          std::pair{SLOT_ID_FULL_SCREEN_VIDEO_AD().empty(), "ads.fullScreenVideoSlotId"},
          std::pair{SLOT_IDS_OF_REWARD_VIDEO_AD().empty(), "ads.rewardVideoSlotIds"}})
        if (empty) missing += fmt::format(" [{}]", field);
    if (!missing.empty())
        throw engine::InvalidArgument("CSJAndroidCtrler: the platform settings give no usable" + missing);
    Log("[Ctor]");
    // NOTE: one bridge per run starts the rotation at the first id; tests run several runs in one process.
    INDEX_REWARD_VIDEO_ADS = 0;
    listener_ = CSJAndroidAdCallBackListener::Create();
    // NOTE: guarded by this bridge's life rather than cleared by its destructor: a newer bridge may have put its
    // own actions on the shared receiver by then.
    listener_->onResult = [this, life = life_.Weak()](const ADResult& rsl) {
        if (life.Alive()) OnVideoAdResult(rsl);
    };
    listener_->onPermission = [this, life = life_.Weak()](const std::string& msg) {
        if (life.Alive()) OnPermission(msg);
    };
    andCdGo_ = engine::Ref<engine::SceneObject>(listener_->Owner());

    ec_ = &ff.ec();
    // The event centre belongs to the facade, so the facade's life tells the destructor whether
    // ec_ may still be used. For a facade that is not an engine object ecLife_ stays unbound.
    if (const auto* object = dynamic_cast<const engine::Object*>(&ff)) ecLife_ = object->Life();
    onLeave_ = EventCenter<engine::Box>::Handler::Bind<&CSJAndroidCtrler::OnProjectLeave>(this);
    onReturn_ = EventCenter<engine::Box>::Handler::Bind<&CSJAndroidCtrler::OnProjectReturn>(this);
    ec_->On(GameEvent::OnProjectLeave, onLeave_);
    ec_->On(GameEvent::OnProjectReturn, onReturn_);

    Init();
}

// An unbound ecLife_ counts as alive, so a facade without a tracked life has to outlive the
// bridge. The handlers are the stored ones that were passed to On, so that Off can match them.
CSJAndroidCtrler::~CSJAndroidCtrler() {
    life_.End();
    if (ec_ != nullptr && (ecLife_.Unbound() || ecLife_.Alive())) {
        ec_->Off(GameEvent::OnProjectLeave, onLeave_);
        ec_->Off(GameEvent::OnProjectReturn, onReturn_);
    }
}

// The library start and the first permission request share one try block: if the first fails, the
// second is not made. The constructor still completes, and the bridge exists without a working
// library.
void CSJAndroidCtrler::Init() {
    Log("[Init]");
    try {
        _ajc = engine::AndroidObject(PACKAGE_NAME);
        _ajc.Call("InitCSJSDK", APP_ID(), std::string("ANY_NAME"));
        engine::AndroidObject activity(ACTIVITY_NAME);
        activity.Call("RequestPermission", std::string(listener_->GAME_OBJECT_NAME()), std::string(kReceiverMethod));
    } catch (const std::exception& e) {
        Log("[Init][error]");
        Console::Error(e);
    }
}

// ==== permission ====

void CSJAndroidCtrler::RequestPermission() {
    AndroidCall("[RequestPermission]", [this] {
        engine::AndroidObject activity(ACTIVITY_NAME);
        activity.Call("RequestPermission", std::string(listener_->GAME_OBJECT_NAME()), std::string(kReceiverMethod));
    });
}

// Just the answer "NO" leads to another request. The one made by Init is not counted: with a limit
// of 2, the first and second refusal each ask again, and the third finds the count at 2 and logs
// the warning, after three requests in total.
void CSJAndroidCtrler::OnPermission(const std::string& msg) {
    if (msg != "NO") return;
    const int limit = engine::Platform::Current().Settings().ads.permissionAskLimit;
    if (permissionAsks_ >= limit) {
        engine::Log::Warning(callback_detail::LogLine(
            "CSJCtrler", fmt::format("[OnPermission] refused after {} more request(s), not asking again", limit)));
        return;
    }
    // Counted before the call, so that an answer arriving during it already sees the new count.
    ++permissionAsks_;
    RequestPermission();
}

// ==== ads ====

void CSJAndroidCtrler::OnVideoAdResult(const ADResult& rsl) {
    // The last value is "True" when no callback is waiting, so it has to be read before the
    // exchange below empties onVideoResult_.
    Log(fmt::format("[OnVideoAdResult] {}, {}, {}", rsl.isSuccess ? "True" : "False", engine::EnumName(rsl.failReason),
                    onVideoResult_ ? "False" : "True"));
    // Taken out first: the action may ask for the next video, which keeps its own.
    ADResultAction action = std::exchange(onVideoResult_, nullptr);
    if (action) action(rsl);
}

// Does nothing, and the callback passed in is never called, so a caller must not wait for it.
void CSJAndroidCtrler::PreLoadAd(ADType, const std::string&, ADResultAction) {}

// onShow runs before Android is called, so the caller learns of the start even if the call then
// fails. For the two video types the result callback is stored before the call, so that an early
// answer finds it; a new video replaces a callback still waiting. A banner's onResult is not kept.
void CSJAndroidCtrler::ShowAd(ADType type, const std::string&, ADResultAction onResult, ADShowAction onShow) {
    if (onShow) onShow();
    switch (type) {
        case ADType::VideoSkipable:
            onVideoResult_ = std::move(onResult);
            AndroidCall("[ShowFullScrrenVideoAd]",
                        [this] { _ajc.Call("ShowFullScrrenVideoAd", SLOT_ID_FULL_SCREEN_VIDEO_AD()); });
            break;
        case ADType::Video:
            onVideoResult_ = std::move(onResult);
            AndroidCall("[ShowRewardVideoAd]", [this] { _ajc.Call("ShowRewardVideoAd", SLOT_ID_REWARD_VIDEO_AD()); });
            break;
        case ADType::Banner:
            // Shows are counted and the first alone reaches Android: after two shows, the first
            // hide lowers the count to 1 and the banner stays, and the second hide removes it.
            if (showBannerCount_++ == 0)
                AndroidCall("[ShowBannerAd]", [this] {
                    _ajc.Call("ShowBanner", SLOT_ID_BANNER_AD(), std::int32_t(112), std::int32_t(-1), std::int32_t(30));
                });
            break;
    }
}

void CSJAndroidCtrler::HideAd(ADType type, const std::string&) {
    if (type != ADType::Banner) return;
    // NOTE: never below 0: a hide without a show must not swallow the next show.
    if (showBannerCount_ == 0) return;
    if (--showBannerCount_ == 0) AndroidCall("[HideBannerAd]", [this] { _ajc.Call("hideBanner"); });
}

// ==== leaving and returning ====

void CSJAndroidCtrler::OnProjectLeave(const engine::Box&) {
    // While the game is left, the object is called "GameEntry_Leaving" and no longer answers to
    // the name that the Android side was given for its messages.
    if (andCdGo_) andCdGo_->Name(andCdGo_->Name() + "_Leaving");
}

void CSJAndroidCtrler::OnProjectReturn(const engine::Box&) {
    // Sets the full name instead of cutting off the suffix, so the name is right again even after
    // several leave events in a row.
    if (andCdGo_) andCdGo_->Name(listener_ ? listener_->GAME_OBJECT_NAME() : std::string("GameEntry"));
}

}  // namespace Orvane
