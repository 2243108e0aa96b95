/*
 * Tests an observable that holds writes back and commits the last of them at the end of the frame,
 * as one change. Handlers write "new/old" into a journal while the tests step frames by hand and
 * look at the value before and after. The commit depends on the timer service, so the tests also
 * cover an owner that dies first and a service object that is destroyed while a commit is waiting.
 */
#include "framework/core/reactive/ObservableDelay.h"

#include "tests/support/EngineFixture.h"
#include "framework/core/timer/Timer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

class ObservableDelayTest : public engine::testing::EngineFixture {
protected:
    void Listen(Observable<int>& value) {
        value.On(Observable<int>::Handler([this](const int& nv, const int& ov) {
            journal.push_back(std::to_string(nv) + "/" + std::to_string(ov));
        }));
    }
    Journal journal;
};

TEST_F(ObservableDelayTest, TheWritesOfOneFrameMakeOneChangeAtItsEnd) {
    ObservableDelay<int> value("level", 1);
    Listen(value);
    value.Set(2);
    value.Value(3);
    EXPECT_EQ(value.Value(), 1);  // committed value until the end of the frame
    EXPECT_TRUE(journal.empty());
    StepFrames(1);
    EXPECT_EQ(value.Value(), 3);
    EXPECT_EQ(journal, (Journal{"3/1"}));
    StepFrames(2);
    EXPECT_EQ(journal.size(), 1u);
    value.Value(4);  // a new frame, a new commit
    StepFrames(1);
    EXPECT_EQ(journal, (Journal{"3/1", "4/3"}));
}

TEST_F(ObservableDelayTest, WritesThatComeBackToTheCommittedValueTellNobody) {
    ObservableDelay<int> value(1);
    Listen(value);
    value.Set(2);
    // The pending value is compared with the committed one only at the end of the frame: 1 against
    // 1 is no change, whatever was written in between.
    value.Set(1);
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
    value.QuiteSet(5);  // at once, quietly
    EXPECT_EQ(value.Value(), 5);
}

// Writes from its update callback, once.
class Writer : public engine::Behaviour {
public:
    std::function<void()> write;

protected:
    void Update() override {
        // The callback is emptied before it runs, so the later frames of the test do not write
        // again.
        if (write) std::exchange(write, nullptr)();
    }
};

TEST_F(ObservableDelayTest, AWriteFromAnUpdateLandsAtTheEndOfThatFrame) {
    ObservableDelay<int> value;
    Listen(value);
    std::int64_t heardIn = -1, writtenIn = -1;
    value.On(Observable<int>::Handler([&](const int&, const int&) { heardIn = engine::Time::FrameCount(); }));
    auto writer = engine::SceneObject::Create("Writer")->AddComponent<Writer>();
    writer->write = [&] {
        writtenIn = engine::Time::FrameCount();
        value.Value(7);
        value.Value(8);
    };
    StepFrames(3);
    EXPECT_EQ(journal, (Journal{"8/0"}));
    // Both frame numbers start at -1, so without this check the next one would also pass if no
    // update had run.
    EXPECT_NE(writtenIn, -1);
    EXPECT_EQ(heardIn, writtenIn);
}

TEST_F(ObservableDelayTest, ClearingDoesNotCancelAPendingWriteButDestroyingDoes) {
    ObservableDelay<int> value(1);
    Listen(value);
    value.Set(2);
    // The committed 1 becomes 0 without a call, and the waiting 2 still lands. The journal
    // therefore shows 2/0 and not 2/1.
    value.ClearValue();
    StepFrames(1);
    EXPECT_EQ(value.Value(), 2);
    EXPECT_EQ(journal, (Journal{"2/0"}));

    auto doomed = std::make_unique<ObservableDelay<int>>(0);
    doomed->Set(9);
    doomed.reset();
    StepFrames(1);  // its commit never runs on freed memory
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(ObservableDelayTest, ACommitLostWithTheTimerServiceIsScheduledAgain) {
    ObservableDelay<int> value(1);
    Listen(value);
    value.Set(2);
    StepFrames(1);
    Timer::SetEndOfFrame([&] {
        // The commit of 3 needs one more frame end, but the service object that would run it is
        // destroyed first.
        value.Set(3);  // from an end-of-frame callback: pending for the next frame's end
        engine::Destroy(engine::SceneObject::Find("Timer"));  // gone at this frame's end, with that commit
    });
    StepFrames(2);
    // The value must notice that its earlier schedule is lost. If it still counted a commit as
    // pending, 4 would not be scheduled and would not land.
    value.Set(4);  // a new service object is made for it
    StepFrames(1);
    // The old value 2 in the second entry shows that 3 was dropped and not committed late.
    EXPECT_EQ(journal, (Journal{"2/1", "4/2"}));
}

}  // namespace
