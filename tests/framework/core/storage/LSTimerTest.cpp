/*
 * Tests a cooldown timer that stores its start second in a persistent dictionary and works
 * everything else out from the wall clock. Set writes the current second; later reads subtract it
 * from the clock, which the tests move by hand. Because the start lives in the store, a timer
 * rebuilt later carries on counting.
 */
#include "framework/core/storage/LSTimer.h"

#include "tests/support/EngineFixture.h"
#include "framework/core/storage/LocalStorageDict.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono;

class LSTimerTest : public engine::testing::EngineFixture {
protected:
    LSTimerTest() { clock->SetUtc(engine::Clock::TimePoint(seconds(kStart))); }
    void WallClockAt(int second) { clock->SetUtc(engine::Clock::TimePoint(seconds(second))); }

    static constexpr int kStart = 1700000000;
};

TEST_F(LSTimerTest, CountsOnTheWallClock) {
    LocalStorageDictInt timers("Orvane.DataMgr.timerDict", -1);
    LSTimer cooldown(timers, "freeDraw", 60);
    EXPECT_EQ(GetEngine().Prefs().GetInt("Orvane.DataMgr.timerDict_D_freeDraw_I"), -1);
    // With the default start of -1, the time passed is 1700000000 - (-1) = 1700000001, so a timer
    // that was never set counts as long over.
    EXPECT_EQ(cooldown.passTime(), kStart + 1) << "before the first Set, counted from the default";

    cooldown.Set();
    EXPECT_EQ(GetEngine().Prefs().GetInt("Orvane.DataMgr.timerDict_D_freeDraw_I"), kStart);
    EXPECT_FLOAT_EQ(cooldown.progress(), 1.0f);

    struct Case {
        int after;
        int passTime, remaindTime;
        float progress;
        bool hasPass, isValid;
    };
    // Progress is the share left: (60 - 30) / 60 = 0.5. At exactly 60 s the timer has passed and
    // is still valid, so the two flags are not opposites. After that the remaining time and the
    // progress go negative instead of stopping at 0.
    const Case cases[] = {
        {30, 30, 30, 0.5f, false, true},
        {60, 60, 0, 0.0f, true, true},
        {61, 61, -1, -1.0f / 60.0f, true, false},
    };
    for (const Case& c : cases) {
        WallClockAt(kStart + c.after);
        EXPECT_EQ(cooldown.passTime(), c.passTime) << c.after;
        EXPECT_EQ(cooldown.remaindTime(), c.remaindTime) << c.after;
        EXPECT_FLOAT_EQ(cooldown.progress(), c.progress) << c.after;
        EXPECT_EQ(cooldown.hasPass(), c.hasPass) << c.after;
        EXPECT_EQ(cooldown.isValid(), c.isValid) << c.after;
    }
}

TEST_F(LSTimerTest, TheStartSurvivesARebuildAndTheDictionary) {
    {
        // The inner scope ends both objects, so the second timer can learn its start from the
        // store alone.
        LocalStorageDictInt timers("t", -1);
        LSTimer cooldown(timers, "box", 100);
        cooldown.Set();
    }
    WallClockAt(kStart + 25);
    auto timers = std::make_unique<LocalStorageDictInt>("t", -1);
    LSTimer cooldown(*timers, "box", 100);
    timers.reset();  // the element is shared, not borrowed
    EXPECT_EQ(cooldown.passTime(), 25);
    EXPECT_EQ(cooldown.name, "box");
}

TEST_F(LSTimerTest, ACooldownOfNoLengthHasNoShareLeft) {
    LocalStorageDictInt timers("u", 0);
    // Dividing by the length would give 0/0 for a length of 0, and 1.07 for -100 after 7 s, so
    // lengths of 0 or less must report 0 instead.
    for (int length : {0, -1, -100}) {
        LSTimer cooldown(timers, "z", length);
        cooldown.Set();
        EXPECT_EQ(cooldown.progress(), 0.0f) << length << " at Set";
        WallClockAt(kStart + 7);
        EXPECT_EQ(cooldown.progress(), 0.0f) << length << " later";
        // Puts the clock back so that the next length is set at the same start.
        WallClockAt(kStart);
    }
}

}  // namespace
