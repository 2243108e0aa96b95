#pragma once

#include "game/shell/ads/AdSlot.h"
#include "framework/app/platform/ADTypes.h"
#include "engine/core/Lifetime.h"
#include "engine/reflect/Box.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class IFrameworkFacade;

namespace Orvane {

// The game's one entry for video ads. A screen asks with a slot, an optional tag and a success action; the
// controller makes it one numbered request, blocks all UI input, arms a 45 s time-out, announces each stage on the
// facade's event centre and asks the platform ad front (PlatformTools) to show the video. When the answer (or the
// time-out) comes it restores the sound, lifts the input block, announces the result and runs the success action
// or toasts the failure: screens only ever see their success action.
// - Events (Event members, by name) carry the request's Context as a std::shared_ptr<Context> in the Box.
// - A result for a request that ended (by its time-out) finds none and is dropped. A result for a request that is
//   no longer the newest one (a newer one was made through the other handler) is dropped after the sound is
//   restored, and the input block stays for the newer request.
// - A request is detached from its handler before its success action runs, so the action may ask for another video.
// - The facade must outlive the controller. Main thread only.
class AdCtrler {
public:
    using Action = std::function<void()>;

    // Announced on the facade's event centre, each with the request's Context.
    enum class Event : std::int32_t {
        OnVideoCall = 0,   // a request is made, before its time-out is armed
        OnVideoCheck = 1,  // just before the platform front is asked to show
        OnVideoShow = 2,   // the installed ad controller reports that the video starts
        OnVideoRsl = 3,    // the newest request got its result, before its success action or toast
    };
    BOOST_DESCRIBE_NESTED_ENUM(Event, OnVideoCall, OnVideoCheck, OnVideoShow, OnVideoRsl)

    // One request, made per request and dropped when it ends. Listeners may keep it; nothing reads it afterwards.
    struct Context {
        Action onSuccess;                      // may be empty
        std::optional<std::string> notCplMsg;  // toast for a video not watched to the end; absent for full-screen
        std::int32_t id = 0;                   // see VADHandler::lastAdId
        ADType type = ADType::Video;           // the handler's adType
        AdSlot slot = AdSlot::Unknow;
        ADResult rsl;        // set when the request gets its result
        int delayTimer = 0;  // the toast delay's timer, 0 when none was armed
        int timeoutTimer = 0;
        bool isMute = false;  // the video started: the result step releases the sound hold
        engine::Box arg;      // the caller's tag, for analytics; may be none

        // Clears both timers (an id of 0 or one already finished is left alone).
        void Dispose();
    };

    // Base of the two request handlers: one request at a time, the newest replacing the one before.
    class VADHandler {
    public:
        static constexpr double TIME_OUT = 45.0;  // seconds of scaled game time from the call
        // The number of the last request made by either handler; the first request is 1.
        static inline std::int32_t lastAdId = 0;

        explicit VADHandler(IFrameworkFacade& ff);
        VADHandler(const VADHandler&) = delete;
        VADHandler& operator=(const VADHandler&) = delete;
        // Clears the timers of the request it holds; answers that come later reach nothing.
        virtual ~VADHandler();

        virtual ADType adType() const = 0;
        // The request it holds, or none.
        const std::shared_ptr<Context>& ctx() const { return ctx_; }

    protected:
        // The request's ending, on a context already detached from the handler.
        virtual void OnShowEnd_Success(Context& ctx);
        virtual void OnShowEnd_Fail(Context& ctx, ADFailReason reason);

        // --- the steps of a request ---
        void PreCall(Action onSuccess, AdSlot slot, engine::Box arg);
        void Call();
        void DelayCheck(const std::string& toaseMsg);
        void Check();
        void OnShowStart();
        void OnShowEnd(const ADResult& rsl);
        void OnTimeOut();

        IFrameworkFacade& ff;

    private:
        void Emit(Event e, const std::shared_ptr<Context>& ctx);
        // Runs step on this handler unless it is gone: the platform and the timer service may call late.
        template <class F>
        auto Guarded(F step);

        std::shared_ptr<Context> ctx_;
        engine::Lifetime life_;
    };

    // The rewarded video: the success action runs only on success; a failure is toasted.
    class VAD_RW final : public VADHandler {
    public:
        using VADHandler::VADHandler;
        ADType adType() const override { return ADType::Video; }
        // toaseMsg, when not empty, is toasted for 1 s and the video asked for after that second (the time-out
        // counts from the call all the same).
        void Show(Action onSuccess, const std::string& toaseMsg, std::string notCplMsg, AdSlot slot, engine::Box arg);
    };

    // The full-screen video: the action runs whatever the result, and no failure is toasted.
    class VAD_FS final : public VADHandler {
    public:
        using VADHandler::VADHandler;
        ADType adType() const override { return ADType::VideoSkipable; }
        void Show(Action onSuccess, AdSlot slot, engine::Box arg);
        void Show(AdSlot slot, engine::Box arg);

    protected:
        void OnShowEnd_Fail(Context& ctx, ADFailReason reason) override;
    };

    // The toast of a failed rewarded video.
    static constexpr const char* kFailToase = "不能获取视频，稍后再试";
    static constexpr float kToaseSeconds = 1.0f;

    explicit AdCtrler(IFrameworkFacade& ff);

    // --- rewarded video ---
    void ShowRewardVideo(AdSlot slot, engine::Box arg, Action onSuccess);
    void ShowRewardVideo(AdSlot slot, Action onSuccess, engine::Box arg = {});
    void ShowRewardVideo(AdSlot slot, Action onSuccess, const std::string& toaseMsg, std::string notCplMsg,
                         engine::Box arg);
    void ShowRewardVideo(Action onSuccess, const std::string& toaseMsg, std::string notCplMsg, engine::Box arg);
    // --- full-screen video ---
    void ShowFullScreenVideo(AdSlot slot, engine::Box arg);
    void ShowFullScreenVideo(AdSlot slot, engine::Box arg, Action onSuccess);
    void ShowFullScreenVideo(AdSlot slot, Action onSuccess, engine::Box arg);
    // --- banner, straight to the platform front ---
    void ShowBannerAd(AdSlot slot);
    void HideBannerAd(AdSlot slot);

    VAD_FS vadfs;
    VAD_RW vadrw;
};

}  // namespace Orvane
