/*
 * Calls the simulated Android ad and permission hosts through AndroidObject and checks which
 * messages come back and when. A host answers after a delay, as the platform's simulation settings
 * say, and the fixture allows the answers on the bus and records them with a NoteReceiver. Those
 * settings can be changed between calls, so one host can be taken through several outcomes.
 */
#include "engine/platform/SimulatedAndroidClasses.h"

#include "tests/engine/platform/PlatformFixture.h"
#include "engine/platform/AndroidObject.h"
#include "engine/reflect/Enum.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class SimulatedAndroidClassesTest : public PlatformFixture {
protected:
    SimulatedAndroidClassesTest() {
        PlatformSettings settings;
        settings.ads.appId = "5001234";
        // An ordinary answer is due after 0.5 s and a late one after 50 s, which falls within the
        // 60 s that the outcome test waits at the end of a case.
        settings.simulation.answerSeconds = 0.5;
        settings.simulation.lateAnswerSeconds = 50;
        platform = &Install(settings);
        // The allow-list works on object and method together, so the object and the Allow calls
        // below must use the same name.
        auto object = SceneObject::Create(kAdReceiverObject);
        receiver = object->AddComponent<NoteReceiver>();
        for (const char* method : {"AdSuccessCallBack", "AdLoadFailCallBack", "PullRewardAdSuccess",
                                   "AdPullFullScreenAdSuccess", "PermissionCallBack"})
            platform->Bus().Allow(kAdReceiverObject, method);
    }

    Platform* platform = nullptr;
    Ref<NoteReceiver> receiver;
};

TEST_F(SimulatedAndroidClassesTest, TheAdHostAnswersEachVideoAsTheSimulationSays) {
    struct Case {
        AdOutcome outcome;
        const char* method;
        double waitFirst;                // seconds before the first answer could arrive
        std::vector<std::string> first;  // what has arrived by then
        std::vector<std::string> later;  // what has arrived 60 s on
    };
    const std::vector<std::string> none;
    // The later list includes the first one, so a duplicate answer shows its second message only
    // there. Which message comes first depends on the video, while AdSuccessCallBack follows for
    // both kinds. Method names must stay spelled as the host knows them.
    const Case cases[] = {
        {AdOutcome::Success, "ShowRewardVideoAd", 0.5, {"AdSuccessCallBack()"}, {"AdSuccessCallBack()"}},
        {AdOutcome::LoadFailure,
         "ShowFullScrrenVideoAd",
         0.5,
         {"AdLoadFailCallBack(no fill)"},
         {"AdLoadFailCallBack(no fill)"}},
        {AdOutcome::NoAnswer, "ShowRewardVideoAd", 0.5, none, none},
        {AdOutcome::LateAnswer, "ShowRewardVideoAd", 0.5, none, {"AdSuccessCallBack()"}},
        {AdOutcome::DuplicateAnswer,
         "ShowRewardVideoAd",
         0.5,
         {"PullRewardAdSuccess()"},
         {"PullRewardAdSuccess()", "AdSuccessCallBack()"}},
        {AdOutcome::DuplicateAnswer,
         "ShowFullScrrenVideoAd",
         0.5,
         {"AdPullFullScreenAdSuccess()"},
         {"AdPullFullScreenAdSuccess()", "AdSuccessCallBack()"}},
    };
    AndroidObject host("com.kettow.adsdklib.Host2Android");
    // Without this call a video is answered with a load failure, as the next test shows.
    host.Call("InitCSJSDK", platform->Settings().ads.appId, "ANY_NAME");
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.outcome) + " " + c.method);
        receiver->received.clear();
        platform->Simulation().adOutcome = c.outcome;
        host.Call(c.method, "900000001");
        // Stops one frame short of the delay, at about 0.483 s; the single frame that follows
        // completes the 0.5 s.
        AdvanceSeconds(c.waitFirst - 1.0 / 60);
        EXPECT_TRUE(receiver->received.empty());  // never before the delay
        AdvanceSeconds(1.0 / 60);
        EXPECT_EQ(receiver->received, c.first);
        // Outlasts the late delay, so a late answer cannot spill into the next case.
        AdvanceSeconds(60);
        EXPECT_EQ(receiver->received, c.later);
    }
    EXPECT_FALSE(log.Contains(LogLevel::Info, "5001234"));  // the app id is never logged
}

TEST_F(SimulatedAndroidClassesTest, VideosBeforeInitialisationFailToLoad) {
    AndroidObject host("com.kettow.adsdklib.Host2Android");
    host.Call("ShowRewardVideoAd", "900000001");
    AdvanceSeconds(1);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"AdLoadFailCallBack(sdk not initialised)"}));
    host.Call("ShowBanner", "900000002", 112, -1, 30);
    host.Call("hideBanner");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "android: ad host shows the banner"));
    // Wrong arguments throw at the call itself, unlike the uninitialised video above, whose
    // failure arrives as a message.
    EXPECT_THROW(host.Call("ShowBanner", "900000002"), AndroidException);
    EXPECT_THROW(AndroidObject("com.kettow.adsdklib.Host2Android", {AndroidValue(std::int32_t(1))}), AndroidException);
}

TEST_F(SimulatedAndroidClassesTest, ThePermissionHostAnswersTheObjectAndMethodItWasGiven) {
    AndroidObject("com.marlop.utils.MHostActivity").Call("RequestPermission", kAdReceiverObject, "PermissionCallBack");
    // Changed while the first request is still unanswered. The first answer stays YES, so it is
    // fixed when the request is made and not when it is delivered.
    platform->Simulation().permissionAnswer = "NO";
    AndroidObject("com.marlop.utils.MHostActivity").Call("RequestPermission", kAdReceiverObject, "PermissionCallBack");
    AdvanceSeconds(0.5);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"PermissionCallBack(YES)", "PermissionCallBack(NO)"}));
}

}  // namespace
}  // namespace engine::testing
