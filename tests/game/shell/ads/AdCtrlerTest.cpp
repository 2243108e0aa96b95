#include "game/shell/ads/AdCtrler.h"

#include "tests/game/shell/ads/AdTestSupport.h"
#include "game/shell/ads/CSJAndroidCtrler.h"
#include "framework/core/timer/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using adtest::AdFixture;
using engine::AdOutcome;
using engine::LogLevel;
using Orvane::AdCtrler;
using Orvane::AdSlot;

// The toast expected when a rewarded request fails or times out and no text of its own applies.
constexpr const char* kFail = "不能获取视频，稍后再试";

class AdCtrlerTest : public AdFixture {};

// A rewarded video through the real bridge and the simulated ad host, for each answer that comes in time.
TEST_F(AdCtrlerTest, ARewardedVideoEndsAsTheAdHostAnswers) {
    // One round of the loop: what the host is told to do, how often the reward action must run,
    // the tail of the final event and the toast left on screen.
    struct Case {
        AdOutcome outcome;
        int paid;
        const char* result;
        const char* toast;
    };
    const Case cases[] = {
        {AdOutcome::Success, 1, "true None", ""},
        {AdOutcome::LoadFailure, 0, "false NotReady", kFail},
        // The pull message completes the request; the success message after it finds no waiting request.
        {AdOutcome::DuplicateAnswer, 1, "true None", ""},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.outcome));
        Simulation().adOutcome = c.outcome;
        events.clear();
        int paid = 0;
        ad->ShowRewardVideo(AdSlot::DrawCard, engine::Box(std::string("SilverBlue")), [&] { ++paid; });
        // Read after the call, because the request takes its number inside it.
        const int id = AdCtrler::VADHandler::lastAdId;
        EXPECT_TRUE(Blocked());
        EXPECT_TRUE(SoundHeld()) << "the bridge reports the start at once";
        EXPECT_EQ(events,
                  (std::vector<std::string>{fmt::format("OnVideoCall #{}", id), fmt::format("OnVideoCheck #{}", id),
                                            fmt::format("OnVideoShow #{}", id)}));
        // The two steps stop at 0.9 s and 1.2 s, on either side of the host's answer at one
        // second.
        AdvanceSeconds(0.9);
        EXPECT_EQ(events.size(), 3u) << "the host answers after a second";
        AdvanceSeconds(0.3);
        ASSERT_EQ(events.size(), 4u);
        EXPECT_EQ(events.back(), fmt::format("OnVideoRsl #{} {}", id, c.result));
        EXPECT_EQ(paid, c.paid);
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(SoundHeld());
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_FALSE(ad->vadrw.ctx());

        // This brings the round to 51.2 s, beyond the 45 s time-out, so a timer left running would
        // add a fifth event here.
        AdvanceSeconds(50);  // a second answer and the cleared time-out change nothing
        EXPECT_EQ(events.size(), 4u);
        EXPECT_EQ(paid, c.paid);
    }
    // The log is counted across all three rounds, so exactly one line means that only the
    // duplicate-answer round produced a result with nobody waiting.
    EXPECT_EQ(LogCount(LogLevel::Info, "[OnVideoAdResult] True, None, True"), 1u) << "the duplicate is only logged";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CSJAndroidAdCallBackListener] - [AdLoadFailCallBack]no fill"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CSJAndroidAdCallBackListener] - [OnAdFail] NotReady"));
    ExpectNoAccountValueLogged();
}

// No answer at all, from the bridge or from a front with no controller installed: the 45 s time-out ends it.
TEST_F(AdCtrlerTest, ARequestWithoutAnswerEndsByItsTimeOut) {
    Boot();
    for (bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "bridge, no answer" : "no controller");
        // Nothing installs a controller again afterwards, so the round with the bridge has to come
        // first.
        if (!installed) PlatformTools::InitAD(nullptr);
        Simulation().adOutcome = AdOutcome::NoAnswer;
        events.clear();
        int paid = 0;
        ad->ShowRewardVideo(AdSlot::CdBox, [&] { ++paid; });
        const int id = AdCtrler::VADHandler::lastAdId;
        EXPECT_EQ(SoundHeld(), installed) << "no show step runs without a controller";
        // The checks sit at 44.9 s and 45.1 s, close around the time-out: the block must last
        // until it and be gone right after.
        AdvanceSeconds(44.9);
        EXPECT_TRUE(Blocked());
        EXPECT_EQ(Toast(), "");
        AdvanceSeconds(0.2);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), fmt::format("OnVideoRsl #{} false Error", id));
        EXPECT_EQ(paid, 0);
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(SoundHeld());
        EXPECT_EQ(Toast(), kFail);
        AdvanceSeconds(1.1);
        EXPECT_EQ(Toast(), "") << "the toast stays for a second";
    }
}

TEST_F(AdCtrlerTest, AnAnswerAfterTheTimeOutIsDropped) {
    Boot();
    Simulation().adOutcome = AdOutcome::LateAnswer;  // at 60 s
    int paid = 0;
    ad->ShowRewardVideo(AdSlot::TrySkinStart, [&] { ++paid; });
    AdvanceSeconds(45.1);
    EXPECT_EQ(Toast(), kFail);
    // Call, check and show, then the result written by the time-out. The count must still be four
    // after the late answer.
    ASSERT_EQ(events.size(), 4u);
    // The clock now stands at 65.1 s, past the answer at 60 s.
    AdvanceSeconds(20);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[AdSuccessCallBack]")) << "the late answer did arrive";
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(SoundHeld());
}

// Answers that reach a controller which is gone change nothing and touch nothing.
TEST_F(AdCtrlerTest, AnswersAfterTheControllersAreGoneReachNothing) {
    Boot();
    int paid = 0;
    ad->ShowRewardVideo(AdSlot::DrawCard, [&] { ++paid; });
    PlatformTools::InitAD(nullptr);  // the bridge goes; its receiver stays without actions
    AdvanceSeconds(1.2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[OnAdSuccess]"));
    EXPECT_EQ(paid, 0);
    // 1.2 s and 44 s make 45.2 s, just after the time-out and still within the second that the
    // toast stays up.
    AdvanceSeconds(44);
    EXPECT_EQ(Toast(), kFail) << "the request ends by its time-out";

    // A new bridge takes the receiver over; the one it replaces goes after it was made.
    std::shared_ptr<IADCtrler> first = Orvane::MakePlatformAdCtrler(*root);
    PlatformTools::InitAD(first);
    PlatformTools::InitAD(Orvane::MakePlatformAdCtrler(*root));
    // Until here this pointer kept the replaced bridge alive. Letting it go only after the new one
    // is installed checks that its end does not cut the new bridge off from the receiver.
    first.reset();
    ad->ShowRewardVideo(AdSlot::DrawCard, [&] { ++paid; });
    AdvanceSeconds(1.2);
    EXPECT_EQ(paid, 1) << "the newest bridge hears the answer";

    ad->ShowRewardVideo(AdSlot::DrawCard, [&] { ++paid; });
    // The request is still waiting when its controller is destroyed. The bridge's answer must find
    // that out by itself, without paying and without an exception.
    ad.reset();  // the ad controller goes while the bridge keeps its result action
    AdvanceSeconds(50);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[OnVideoAdResult] True, None, False"));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

TEST_F(AdCtrlerTest, ARequestFromInsideTheSuccessActionIsNotLost) {
    Boot();
    std::vector<std::string> paid;
    ad->ShowRewardVideo(AdSlot::DrawCard, [&] {
        paid.push_back("first");
        // This runs while the first result is still being handled. If the handler cleared its
        // context after the success action and not before, it would wipe out this new request.
        ad->ShowRewardVideo(AdSlot::TrySkinDress, [&] { paid.push_back("second"); });
    });
    const int first = AdCtrler::VADHandler::lastAdId;
    AdvanceSeconds(1.2);
    ASSERT_EQ(paid, std::vector<std::string>{"first"});
    ASSERT_TRUE(ad->vadrw.ctx()) << "the second request is the handler's";
    EXPECT_EQ(ad->vadrw.ctx()->id, first + 1);
    EXPECT_EQ(ad->vadrw.ctx()->slot, AdSlot::TrySkinDress);
    EXPECT_TRUE(Blocked()) << "the second request blocks input again";
    // The second request was made when the first was answered, at about 1 s, so its own answer
    // comes at about 2 s and the clock now reads 2.4 s.
    AdvanceSeconds(1.2);
    EXPECT_EQ(paid, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(events.back(), fmt::format("OnVideoRsl #{} true None", first + 1));
}

TEST_F(AdCtrlerTest, ASecondRequestDropsTheFirstAndTakesTheNextNumber) {
    Boot();
    std::vector<std::string> paid;
    ad->ShowRewardVideo(AdSlot::DrawCard, [&] { paid.push_back("first"); });
    // Holding a share of the context keeps the timer's id readable after the second request has
    // replaced it in the handler.
    const std::shared_ptr<AdCtrler::Context> first = ad->vadrw.ctx();
    ASSERT_TRUE(first);
    ASSERT_TRUE(Timer::ContainsTimer(first->timeoutTimer));
    ad->ShowRewardVideo(AdSlot::CdBox, [&] { paid.push_back("second"); });
    EXPECT_FALSE(Timer::ContainsTimer(first->timeoutTimer)) << "the first one's time-out is cleared";
    ASSERT_TRUE(ad->vadrw.ctx());
    EXPECT_EQ(ad->vadrw.ctx()->id, first->id + 1);
    // Long enough for both answers and both time-outs, so a reward paid twice or to the first
    // request would show in the list.
    AdvanceSeconds(50);
    // The bridge keeps only the newest waiting action: the first answer completes the second request.
    EXPECT_EQ(paid, std::vector<std::string>{"second"});
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Toast(), "");
}

// A controller that answers nothing by itself: the test calls the actions it was given.
class HeldAd final : public IADCtrler {
public:
    void PreLoadAd(ADType, const std::string&, ADResultAction) override {}
    void ShowAd(ADType type, const std::string& slot, ADResultAction onResult, ADShowAction onShow) override {
        slots.push_back(slot);
        // Results are stored in the order of the requests: index 0 belongs to the oldest and
        // back() to the latest.
        results.push_back(std::move(onResult));
        // The start is reported inside the call, so the sound is already held when the request
        // returns.
        if (onShow) onShow();
    }
    void HideAd(ADType, const std::string&) override {}
    std::vector<std::string> slots;
    std::vector<ADResultAction> results;
};

TEST_F(AdCtrlerTest, AResultForARequestThatIsNoLongerTheNewestIsDroppedAndKeepsTheBlock) {
    Boot();
    auto held = std::make_shared<HeldAd>();
    PlatformTools::InitAD(held);
    std::vector<std::string> paid;
    ad->ShowRewardVideo(AdSlot::DrawCard, [&] { paid.push_back("rewarded"); });
    // Full-screen videos have a handler of their own but share the number counter. The rewarded
    // request therefore stops being the newest while its context stays in place.
    ad->ShowFullScreenVideo(AdSlot::FullScreen, [&] { paid.push_back("full screen"); }, engine::Box{});
    const int newest = AdCtrler::VADHandler::lastAdId;
    ASSERT_EQ(held->slots, (std::vector<std::string>{"DrawCard", "FullScreen"}));
    EXPECT_TRUE(SoundHeld());
    events.clear();

    // The older request is answered first, and with success, so an unpaid reward can only come
    // from its outdated number.
    held->results[0](ADResult{.isSuccess = true});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(Blocked()) << "the block belongs to the newer request";
    EXPECT_FALSE(SoundHeld()) << "the sound comes back all the same";
    EXPECT_FALSE(ad->vadrw.ctx());
    EXPECT_EQ(Toast(), "");

    // The full-screen handler pays whatever the result and toasts nothing.
    held->results[1](ADResult{.isSuccess = false, .failReason = ADFailReason::NotCpl});
    EXPECT_EQ(events, std::vector<std::string>{fmt::format("OnVideoRsl #{} false NotCpl", newest)});
    EXPECT_EQ(paid, std::vector<std::string>{"full screen"});
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Toast(), "");
}

TEST_F(AdCtrlerTest, TheSoundIsHeldFromTheStartToTheEndAndReleasedOnce) {
    Boot();
    auto held = std::make_shared<HeldAd>();
    PlatformTools::InitAD(held);
    std::shared_ptr<AudioMgr> audio = root->audio();

    // Held before the request by someone else: the request still marks its context and its end releases it.
    audio->tempMute(true);
    ad->ShowRewardVideo(AdSlot::CdBox, [] {});
    ASSERT_TRUE(ad->vadrw.ctx());
    EXPECT_TRUE(ad->vadrw.ctx()->isMute);
    held->results.back()(ADResult{.isSuccess = true});
    // One release ends the hold set by the test as well as the request's, so holds are not
    // counted.
    EXPECT_FALSE(SoundHeld());

    // The player's mute stays as it is; only the hold comes and goes.
    audio->mute(true);
    ad->ShowRewardVideo(AdSlot::CdBox, [] {});
    EXPECT_TRUE(SoundHeld());
    held->results.back()(ADResult{.isSuccess = false, .failReason = ADFailReason::Error});
    EXPECT_FALSE(SoundHeld());
    EXPECT_TRUE(audio->mute());
}

TEST_F(AdCtrlerTest, AToastBeforeTheVideoDelaysTheAskButNotTheTimeOut) {
    Boot();
    auto held = std::make_shared<HeldAd>();
    PlatformTools::InitAD(held);
    int paid = 0;
    // This overload takes no slot, and the controller is then asked with the name "Unknow".
    ad->ShowRewardVideo([&] { ++paid; }, "马上开始", "", engine::Box{});
    EXPECT_EQ(Toast(), "马上开始");
    EXPECT_TRUE(held->slots.empty());
    AdvanceSeconds(1.1);
    ASSERT_EQ(held->slots, std::vector<std::string>{"Unknow"});
    // 1.1 s and 44 s make 45.1 s since the call but only about 44 s since the ask, so the toast
    // shows which moment the time-out runs from.
    AdvanceSeconds(44);
    EXPECT_EQ(Toast(), kFail) << "45 s from the call, the delay included";
    EXPECT_EQ(paid, 0);
}

TEST_F(AdCtrlerTest, ANotCompletedVideoWithItsOwnTextToastsThatText) {
    Boot();
    auto held = std::make_shared<HeldAd>();
    PlatformTools::InitAD(held);
    struct Case {
        ADFailReason reason;
        const char* notCplMsg;
        const char* toast;
    };
    // The custom text needs both a not-completed result and a text that isn't empty; the other two
    // cases each lack one of these and fall back to the general toast.
    for (const Case& c : {Case{ADFailReason::NotCpl, "没有看完", "没有看完"}, Case{ADFailReason::NotCpl, "", kFail},
                          Case{ADFailReason::Error, "没有看完", kFail}}) {
        ad->ShowRewardVideo(AdSlot::Reward, [] {}, "", c.notCplMsg, engine::Box{});
        held->results.back()(ADResult{.isSuccess = false, .failReason = c.reason});
        EXPECT_EQ(Toast(), c.toast) << engine::EnumName(c.reason) << " " << c.notCplMsg;
        // Lets the toast run out before the next case. The last two expect the same text, so a
        // leftover one could pass for a new one.
        AdvanceSeconds(1.1);
    }
}

TEST_F(AdCtrlerTest, BannersReachTheAdHostOnTheFirstShowAndTheLastHide) {
    Boot();
    // Both counters read the log anew at each call, so every check sees the total so far.
    const auto shows = [&] { return LogCount(LogLevel::Info, "android: ad host shows the banner"); };
    const auto hides = [&] { return LogCount(LogLevel::Info, "android: ad host hides the banner"); };
    ad->ShowBannerAd(AdSlot::Banner);
    ad->ShowBannerAd(AdSlot::Banner);
    // The count goes 1, 2, 1: the second show and the first hide stay inside the controller, and
    // only the step to zero reaches the host.
    ad->HideBannerAd(AdSlot::Banner);
    EXPECT_EQ(shows(), 1u);
    EXPECT_EQ(hides(), 0u);
    ad->HideBannerAd(AdSlot::Banner);
    EXPECT_EQ(hides(), 1u);
    // A stray hide leaves the count at zero, so the next show still reaches the host.
    ad->HideBannerAd(AdSlot::Banner);
    // Two stray hides in a row: a count that had sunk to -2 would only be back at -1 after the
    // next show, and the host would not hear of it.
    ad->HideBannerAd(AdSlot::Banner);
    EXPECT_EQ(hides(), 1u);
    ad->ShowBannerAd(AdSlot::Banner);
    EXPECT_EQ(shows(), 2u);
    ad->HideBannerAd(AdSlot::Banner);
    EXPECT_EQ(hides(), 2u);
    ExpectNoAccountValueLogged();
}

}  // namespace
