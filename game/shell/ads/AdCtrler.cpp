/*
 * Takes a video ad request from the call to its result. Show runs PreCall, Call and then Check,
 * directly or after a toast, and the platform answers through OnShowStart and OnShowEnd. The
 * rewarded and full-screen handlers each hold their own Context but share lastAdId, which is how a
 * result learns that a newer request exists. A time-out enters OnShowEnd like a platform answer,
 * so both endings clean up the same way. Banners skip these steps and go straight to
 * PlatformTools.
 */
#include "game/shell/ads/AdCtrler.h"

#include "framework/app/facade/IFrameworkFacade.h"
#include "framework/app/platform/PlatformTools.h"
#include "framework/core/timer/Timer.h"
#include "engine/reflect/Enum.h"

#include <utility>

namespace Orvane {

// ==== Context ====

void AdCtrler::Context::Dispose() {
    if (delayTimer > 0) Timer::ClearTimer(delayTimer);
    if (timeoutTimer > 0) Timer::ClearTimer(timeoutTimer);
}

// ==== VADHandler ====

AdCtrler::VADHandler::VADHandler(IFrameworkFacade& ff) : ff(ff) {}

// The life ends first, so that callbacks still held by the platform or a timer find it over and do
// not touch the handler.
AdCtrler::VADHandler::~VADHandler() {
    life_.End();
    if (ctx_) ctx_->Dispose();
}

// The weak life is tested before this is used. The generic arguments let one wrapper serve both
// the timer steps, which take none, and OnShowEnd, which takes a result.
template <class F>
auto AdCtrler::VADHandler::Guarded(F step) {
    return [this, life = life_.Weak(), step = std::move(step)](auto&&... args) {
        if (life.Alive()) (this->*step)(std::forward<decltype(args)>(args)...);
    };
}

void AdCtrler::VADHandler::Emit(Event e, const std::shared_ptr<Context>& ctx) { ff.ec().Emit(e, engine::Box(ctx)); }

// A request still held is dropped without an ending: its timers are cleared, and neither its
// success action nor a toast runs. The id is raised before it is stored, so the new request equals
// lastAdId until either handler makes another.
void AdCtrler::VADHandler::PreCall(Action onSuccess, AdSlot slot, engine::Box arg) {
    if (ctx_) std::exchange(ctx_, nullptr)->Dispose();
    auto ctx = std::make_shared<Context>();
    ctx->type = adType();
    ctx->onSuccess = std::move(onSuccess);
    ctx->slot = slot;
    ctx->arg = std::move(arg);
    ctx->id = ++lastAdId;
    ctx_ = std::move(ctx);
}

void AdCtrler::VADHandler::Call() {
    std::shared_ptr<Context> ctx = ctx_;
    Emit(Event::OnVideoCall, ctx);
    // NOTE: a listener of OnVideoCall may have started another request meanwhile; the time-out and the block
    // belong to the request that is current now.
    if (ctx_ != ctx) return;
    // Armed before any toast delay, so a request that first toasts for 1 s has about 44 s left for
    // the video itself.
    ctx->timeoutTimer = Timer::SetTimeOut(Guarded(&VADHandler::OnTimeOut), static_cast<float>(TIME_OUT));
    ff.ui()->SetInputBlock(true, "");
}

// A listener of OnVideoCall may already have ended the request, hence the test for none. The delay
// timer's id is kept in the context, so that Dispose can stop a Check that is still waiting.
void AdCtrler::VADHandler::DelayCheck(const std::string& toaseMsg) {
    if (!ctx_) return;
    if (toaseMsg.empty()) {
        Check();
        return;
    }
    ff.ui()->ShowToase(toaseMsg, kToaseSeconds);
    ctx_->delayTimer = Timer::SetTimeOut(Guarded(&VADHandler::Check), kToaseSeconds);
}

void AdCtrler::VADHandler::Check() {
    if (!ctx_) return;
    std::shared_ptr<Context> ctx = ctx_;
    Emit(Event::OnVideoCheck, ctx);
    PlatformTools::ShowAd(adType(), std::string(engine::EnumName(ctx->slot)), Guarded(&VADHandler::OnShowEnd),
                          Guarded(&VADHandler::OnShowStart));
}

void AdCtrler::VADHandler::OnShowStart() {
    // The installed controller may report a start with no request waiting (it ended meanwhile); nothing to hold.
    if (!ctx_) return;
    std::shared_ptr<Context> ctx = ctx_;
    Emit(Event::OnVideoShow, ctx);
    // Set even when there is no audio manager or the sound is already held; OnShowEnd looks at the
    // audio manager again before it releases anything.
    ctx->isMute = true;
    std::shared_ptr<AudioMgr> audio = ff.audio();
    // tempMute(true) pauses all sound itself unless the player's mute is on.
    if (audio && !audio->tempMute()) audio->tempMute(true);
}

// The sound comes back before the id test, because an outdated request may have been the one that
// muted it. Example: rewarded request 5 is waiting when the full-screen handler makes request 6;
// the result of 5 then finds lastAdId 6 and ends without event, action or toast, and the input
// stays blocked for 6.
void AdCtrler::VADHandler::OnShowEnd(const ADResult& rsl) {
    if (!ctx_) return;
    std::shared_ptr<Context> ctx = ctx_;
    if (ctx->isMute) {
        std::shared_ptr<AudioMgr> audio = ff.audio();
        // tempMute(false) plays the music again itself unless the player's mute is on.
        if (audio && audio->tempMute()) audio->tempMute(false);
    }
    if (ctx->id != lastAdId) {
        ctx_ = nullptr;
        ctx->Dispose();
        return;
    }
    ff.ui()->SetInputBlock(false, "");
    // Stored before the event, so that listeners can read the result from the context.
    ctx->rsl = rsl;
    Emit(Event::OnVideoRsl, ctx);
    // Detached before the ending runs, so that a request made from the success action (or from a listener above)
    // is the handler's own and is not dropped with this one.
    if (ctx_ == ctx) ctx_ = nullptr;
    // Stops the time-out of the finished request; left running, it could end a later request on
    // this handler as failed.
    ctx->Dispose();
    if (ctx->rsl.isSuccess)
        OnShowEnd_Success(*ctx);
    else
        OnShowEnd_Fail(*ctx, ctx->rsl.failReason);
}

// The reason is Error, not NotCpl, so a rewarded request that times out gets the general failure
// toast and not the caller's message.
void AdCtrler::VADHandler::OnTimeOut() { OnShowEnd(ADResult{.isSuccess = false, .failReason = ADFailReason::Error}); }

void AdCtrler::VADHandler::OnShowEnd_Success(Context& ctx) {
    if (ctx.onSuccess) ctx.onSuccess();
}

void AdCtrler::VADHandler::OnShowEnd_Fail(Context& ctx, ADFailReason reason) {
    // The caller's message is used just for a video that was not watched to the end; when it is
    // absent or empty, kFailToase takes its place.
    const bool notCpl = reason == ADFailReason::NotCpl && ctx.notCplMsg && !ctx.notCplMsg->empty();
    ff.ui()->ShowToase(notCpl ? *ctx.notCplMsg : std::string(kFailToase), kToaseSeconds);
}

// ==== VAD_RW ====

void AdCtrler::VAD_RW::Show(Action onSuccess, const std::string& toaseMsg, std::string notCplMsg, AdSlot slot,
                            engine::Box arg) {
    PreCall(std::move(onSuccess), slot, std::move(arg));
    // Has to stand between the two calls: PreCall makes the context, and Call already hands it to
    // listeners.
    ctx()->notCplMsg = std::move(notCplMsg);
    Call();
    DelayCheck(toaseMsg);
}

// ==== VAD_FS ====

void AdCtrler::VAD_FS::Show(Action onSuccess, AdSlot slot, engine::Box arg) {
    PreCall(std::move(onSuccess), slot, std::move(arg));
    Call();
    Check();
}

void AdCtrler::VAD_FS::Show(AdSlot slot, engine::Box arg) { Show(nullptr, slot, std::move(arg)); }

// Failure and time-out also run the action, so whatever the caller placed behind a full-screen
// video goes on without one.
void AdCtrler::VAD_FS::OnShowEnd_Fail(Context& ctx, ADFailReason) { OnShowEnd_Success(ctx); }

// ==== AdCtrler ====

AdCtrler::AdCtrler(IFrameworkFacade& ff) : vadfs(ff), vadrw(ff) {}

void AdCtrler::ShowRewardVideo(AdSlot slot, engine::Box arg, Action onSuccess) {
    vadrw.Show(std::move(onSuccess), "", "", slot, std::move(arg));
}

void AdCtrler::ShowRewardVideo(AdSlot slot, Action onSuccess, engine::Box arg) {
    vadrw.Show(std::move(onSuccess), "", "", slot, std::move(arg));
}

void AdCtrler::ShowRewardVideo(AdSlot slot, Action onSuccess, const std::string& toaseMsg, std::string notCplMsg,
                               engine::Box arg) {
    vadrw.Show(std::move(onSuccess), toaseMsg, std::move(notCplMsg), slot, std::move(arg));
}

void AdCtrler::ShowRewardVideo(Action onSuccess, const std::string& toaseMsg, std::string notCplMsg, engine::Box arg) {
    vadrw.Show(std::move(onSuccess), toaseMsg, std::move(notCplMsg), AdSlot::Unknow, std::move(arg));
}

void AdCtrler::ShowFullScreenVideo(AdSlot slot, engine::Box arg) { vadfs.Show(slot, std::move(arg)); }

void AdCtrler::ShowFullScreenVideo(AdSlot slot, engine::Box arg, Action onSuccess) {
    vadfs.Show(std::move(onSuccess), slot, std::move(arg));
}

void AdCtrler::ShowFullScreenVideo(AdSlot slot, Action onSuccess, engine::Box arg) {
    vadfs.Show(std::move(onSuccess), slot, std::move(arg));
}

// No Context is made, so a banner has no time-out, input block or events, and it leaves lastAdId
// alone.
void AdCtrler::ShowBannerAd(AdSlot slot) {
    PlatformTools::ShowAd(ADType::Banner, std::string(engine::EnumName(slot)), nullptr, nullptr);
}

void AdCtrler::HideBannerAd(AdSlot slot) { PlatformTools::HideAd(ADType::Banner, std::string(engine::EnumName(slot))); }

}  // namespace Orvane
