/*
 * Asks the vibration controller for patterns and reads from the info log what the simulated
 * Android class was told to play. The first request in a frame marks the controller busy, and a
 * timer of zero seconds clears the mark on the next frame, so tests step a frame wherever they
 * expect another pattern. The Java class name and the PlatformTools front are static, hence the
 * fixture restores them after each test.
 */
#include "framework/app/platform/AndroidVibrateCtrler.h"

#include "tests/support/EngineFixture.h"
#include "framework/app/platform/PlatformTools.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// The simulated system-utilities class logs each pattern it is asked to play.
class AndroidVibrateCtrlerTest : public engine::testing::EngineFixture {
protected:
    // Runs even when a failed ASSERT leaves a test early, so a replaced class name, an installed
    // controller or an enabled switch cannot leak into the next test.
    ~AndroidVibrateCtrlerTest() override {
        AndroidVibrateCtrler::UseClass(AndroidVibrateCtrler::kClassName);
        PlatformTools::InitVibrate(nullptr);
        PlatformTools::isVibrate = false;
    }
    // Keeps just the info lines that begin with the pattern prefix, since rfind with position 0
    // can match at the start alone. Other info messages are ignored.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const std::string& t : log.Texts(LogLevel::Info))
            if (t.rfind("android: vibrate pattern", 0) == 0) out.push_back(t);
        return out;
    }
};

// The first request wins: the 60 ms pattern plays, and the repeat and the 1000 ms request in the
// same frame are dropped, not queued.
TEST_F(AndroidVibrateCtrlerTest, OneRequestPerFrameReachesAndroidWithItsPattern) {
    AndroidVibrateCtrler vc;
    vc.VibrateShortHeavy();
    vc.VibrateShortHeavy();
    vc.VibrateLong();
    EXPECT_EQ(Played(), std::vector<std::string>{"android: vibrate pattern [0, 60, 0] repeat -1"});
}

TEST_F(AndroidVibrateCtrlerTest, AfterTheResetFiresTheNextRequestPlaysAtOnce) {
    AndroidVibrateCtrler vc;
    vc.VibrateLong();
    StepFrames(1);  // the 0-second reset fires here, long before the 1000 ms have passed
    vc.VibrateShortLight();
    EXPECT_EQ(Played(), (std::vector<std::string>{"android: vibrate pattern [0, 1000, 0] repeat -1",
                                                  "android: vibrate pattern [0, 30, 0] repeat -1"}));
}

TEST_F(AndroidVibrateCtrlerTest, EachOperationPlaysItsLength) {
    AndroidVibrateCtrler vc;
    // Member pointers paired with the expected milliseconds. Each IG variant has the same length
    // as its plain counterpart.
    const std::vector<std::pair<void (AndroidVibrateCtrler::*)(), int>> ops = {
        {&AndroidVibrateCtrler::VibrateLong, 1000},       {&AndroidVibrateCtrler::VibrateShortLight, 30},
        {&AndroidVibrateCtrler::VibrateShortHeavy, 60},   {&AndroidVibrateCtrler::Vibrate, 100},
        {&AndroidVibrateCtrler::VibrateLongIG, 1000},     {&AndroidVibrateCtrler::VibrateShortLightIG, 30},
        {&AndroidVibrateCtrler::VibrateShortHeavyIG, 60}, {&AndroidVibrateCtrler::VibrateIG, 100},
    };
    for (const auto& [op, ms] : ops) {
        log.Clear();
        (vc.*op)();
        EXPECT_EQ(Played(),
                  std::vector<std::string>{"android: vibrate pattern [0, " + std::to_string(ms) + ", 0] repeat -1"});
        // Lets the reset fire. Without this frame the next operation in the table would be dropped
        // as busy.
        StepFrames(1);
    }
}

TEST_F(AndroidVibrateCtrlerTest, AMissingClassIsLoggedAndDoesNotLeaveTheControllerBusy) {
    AndroidVibrateCtrler::UseClass("com.example.Missing");
    AndroidVibrateCtrler vc;
    vc.Vibrate();
    vc.Vibrate();  // same frame: dropped, the flag is set for this frame only
    // One error for two calls shows that the second was turned away before it tried the class
    // again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PlayVibrate][error]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "com.example.Missing"));

    StepFrames(1);
    AndroidVibrateCtrler::UseClass(AndroidVibrateCtrler::kClassName);
    vc.VibrateShortHeavy();
    EXPECT_EQ(Played(), std::vector<std::string>{"android: vibrate pattern [0, 60, 0] repeat -1"});
}

TEST_F(AndroidVibrateCtrlerTest, TheFrontPassesTapsThroughOnlyWhileTheSwitchIsOn) {
    PlatformTools::InitVibrate(std::make_shared<AndroidVibrateCtrler>());
    PlatformTools::VibrateShortHeavy();
    EXPECT_TRUE(Played().empty());
    PlatformTools::isVibrate = true;
    PlatformTools::VibrateShortHeavy();
    // Both calls fall in the same frame, so this also shows that a request stopped by the switch
    // does not mark the controller busy.
    EXPECT_EQ(Played().size(), 1u);
}

// A reset that can never fire (its timer service went away, as with the engine of an earlier run) must not
// leave the controller busy for good.
TEST_F(AndroidVibrateCtrlerTest, ABusyFlagWhoseResetIsGoneDoesNotBlock) {
    AndroidVibrateCtrler vc;
    vc.VibrateShortHeavy();
    engine::Destroy(engine::SceneObject::Find("Timer"));  // takes the pending reset with it
    StepFrames(1);
    // Guards the premise. If the timer object still existed, its reset could clear the flag and
    // the test would prove nothing.
    ASSERT_FALSE(engine::SceneObject::Find("Timer"));
    vc.VibrateShortLight();
    EXPECT_EQ(Played().size(), 2u);
}

}  // namespace
