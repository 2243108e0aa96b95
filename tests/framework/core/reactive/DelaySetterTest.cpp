/*
 * Checks a setter whose value changes at once while its onSet report waits for the end of the
 * frame. The fixture subscribes a recorder that keeps each reported value with its frame number,
 * and InOneFrame runs writes from a probe's update so that they fall inside a single frame. The
 * tests then compare the recorded reports with the writes.
 */
#include "framework/core/reactive/DelaySetter.h"

#include "tests/framework/core/timer/TimerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace timer_testing {
namespace {

class DelaySetterTest : public TimerFixture {
protected:
    DelaySetterTest() {
        setter.onSet += engine::Delegate<void(int)>([this](int v) { reports.push_back({v, Frame()}); });
    }
    struct Report {
        int value;
        std::int64_t frame;
        friend bool operator==(const Report&, const Report&) = default;
    };

    // Runs the writes inside one frame (from an update callback) and that frame to its end.
    void InOneFrame(std::function<void()> writes) {
        if (!probe) {
            probe = MakeProbe();
            StepFrames(1);  // its Start
        }
        probe->onUpdate = writes;
        StepFrames(1);
        // Read after the step, this is still the number of the frame just run, so it can be
        // compared with the frame stored in a report.
        writeFrame = Frame();
        // The writes capture locals of the test by reference, so later frames must not run them
        // again.
        probe->onUpdate = nullptr;
    }

    engine::Ref<Probe> probe;
    Timer::DelaySetter<int> setter;
    std::vector<Report> reports;
    std::int64_t writeFrame = 0;
};

TEST_F(DelaySetterTest, WritesOfOneFrameReportOnceAtItsEnd) {
    struct Case {
        const char* name;
        std::vector<int> writes;
        std::vector<int> reported;
    };
    Case cases[] = {
        {"last value wins", {5, 7}, {7}},
        {"back to the value before the frame still reports", {5, 0}, {0}},
        {"an equal write is no change", {0}, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from 0; the step lets a report caused by this reset go out before the
        // list is emptied.
        setter.Value(0);
        StepFrames(1);
        reports.clear();
        // For {5, 0} the first write arms the report and the second does not disarm it, so 0 is
        // reported although the frame began at 0.
        InOneFrame([&] {
            for (int v : c.writes) setter.Value(v);
            EXPECT_EQ(setter.Value(), c.writes.back()) << "the value itself changes at once";
        });
        std::vector<int> values;
        for (const Report& r : reports) {
            values.push_back(r.value);
            EXPECT_EQ(r.frame, writeFrame) << c.name << ": at the end of the writing frame";
        }
        EXPECT_EQ(values, c.reported) << c.name;
    }
}

TEST_F(DelaySetterTest, WriteFromInsideTheReportArmsTheNextOne) {
    setter.onSet += engine::Delegate<void(int)>([this](int v) {
        // Frame n reports 1 and writes 2, frame n + 1 reports 2; the check on v ends the chain
        // there.
        if (v == 1) setter.Value(2);
    });
    setter.Value(1);
    StepFrames(3);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].value, 1);
    EXPECT_EQ(reports[1], (Report{2, reports[0].frame + 1}));
}

TEST_F(DelaySetterTest, DefaultValueAndConstructionReportNothing) {
    Timer::DelaySetter<std::string> named("start");
    int reportsOfNamed = 0;
    named.onSet += engine::Delegate<void(std::string)>([&](std::string) { ++reportsOfNamed; });
    StepFrames(2);
    EXPECT_EQ(named.Value(), "start");
    EXPECT_EQ(reportsOfNamed, 0);
}

TEST_F(DelaySetterTest, DestroyedWithAReportPendingReportsNothing) {
    int got = 0;
    auto pending = std::make_unique<Timer::DelaySetter<int>>();
    pending->onSet += engine::Delegate<void(int)>([&](int) { ++got; });
    pending->Value(3);
    pending.reset();
    StepFrames(2);
    EXPECT_EQ(got, 0);
}

}  // namespace
}  // namespace timer_testing
