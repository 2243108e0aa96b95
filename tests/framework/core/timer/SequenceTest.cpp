/*
 * Checks a chain of steps in which each step's wait delays the step after it. Add appends steps
 * and returns the sequence, and Run calls step 0 directly while later steps come from the frame
 * loop. That split decides where a failure goes: to the caller of Run for step 0, to the log for
 * the others. Stop and destruction cancel what is pending.
 */
#include "framework/core/timer/Sequence.h"

#include "tests/framework/core/timer/TimerFixture.h"
#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace timer_testing {
namespace {

using Lines = std::vector<std::string>;

class SequenceTest : public TimerFixture {
protected:
    std::function<void()> Step(std::string name) {
        // The name is captured by value because the step runs after Step has returned.
        return [this, name] { Note(fmt::format("{} frame {} at {}", name, Frame(), Now())); };
    }
};

TEST_F(SequenceTest, StepsRunWithTheWaitOfThePreviousStep) {
    Timer::Sequence sequence;
    // A's wait of 1 puts B at time 1, and B's missing wait puts C in the next frame. C's own 5
    // delays nothing, as no step follows it.
    sequence.Add(Step("A"), 1).Add(Step("B")).Add(Step("C"), 5);
    sequence.Run();
    EXPECT_EQ(journal, (Lines{"A frame 0 at 0"})) << "step 0 runs inside Run";
    RunTo(3);
    EXPECT_EQ(journal, (Lines{"A frame 0 at 0", "B frame 4 at 1", "C frame 5 at 1.25"}));
}

TEST_F(SequenceTest, StopCancelsThePendingStepAndRunStartsOver) {
    Timer::Sequence sequence;
    sequence.Add(Step("A"), 1).Add(Step("B")).Add(Step("C"));
    sequence.Run();
    RunTo(0.5);
    sequence.Stop();
    RunTo(3);
    EXPECT_EQ(journal.size(), 1u);
    sequence.Run();
    RunTo(6);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[1].substr(0, 1), "A");
}

TEST_F(SequenceTest, StepsAddedDuringARunTakePart) {
    Timer::Sequence sequence;
    sequence.Add([&] {
        Note("A");
        // The sequence has one step when Run begins, so whether another follows must be decided
        // after the current step has run.
        sequence.Add(Step("added"));
    });
    sequence.Run();
    StepFrames(2);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1].substr(0, 5), "added");
}

TEST_F(SequenceTest, RunWithoutStepsIsAnIndexError) {
    Timer::Sequence empty;
    EXPECT_THROW(empty.Run(), engine::IndexOutOfRange);
}

TEST_F(SequenceTest, FailingStepEndsTheRun) {
    Timer::Sequence first;
    first.Add([] { throw std::runtime_error("step 0"); }).Add(Step("never"));
    EXPECT_THROW(first.Run(), std::runtime_error) << "step 0 fails to the caller of Run";

    Timer::Sequence later;
    later.Add(Step("A")).Add([] { throw std::runtime_error("step 1"); }).Add(Step("never"));
    later.Run();
    StepFrames(5);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "step 1")) << "a later step fails to the frame loop";
}

TEST_F(SequenceTest, DestroyedWithStepsOfTwoRunsPendingRunsNothingMore) {
    auto sequence = std::make_unique<Timer::Sequence>();
    sequence->Add(Step("A"), 0.5f).Add(Step("B"));
    sequence->Run();
    StepFrames(1);
    // Step A is noted a second time and two B steps are now waiting. The final count of 2 is the
    // two A notes alone.
    sequence->Run();  // without Stop: the first run's step stays pending too
    sequence.reset();
    RunTo(2);
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace timer_testing
