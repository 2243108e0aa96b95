/*
 * Checks the timer service that the other timer classes build on, from ids and the service object
 * to each kind of timer. The static Set functions return an id and make the service object when it
 * is needed, and ClearTimer and ContainsTimer take that id. Time-outs and intervals run between
 * Update and LateUpdate, per-frame and end-of-frame timers after LateUpdate, and fixed-step timers
 * after FixedUpdate. Most tests set timers, step frames of known length and compare counts, frame
 * numbers or order. Many also check what happens when a callback sets, clears or fails.
 */
#include "framework/core/timer/Timer.h"

#include "tests/framework/core/timer/TimerFixture.h"
#include "engine/base/Failure.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace timer_testing {
namespace {

using Lines = std::vector<std::string>;
using engine::LogLevel;

class TimerTest : public TimerFixture {};

// ==== ids ====

TEST_F(TimerTest, IdsFollowOneAnotherWhateverTheKind) {
    int a = Timer::SetTimeOut([] {}, 1);
    int b = Timer::SetInterval([] {}, 1);
    int c = Timer::SetUpdate([] {});
    // Only the sign is checked, because earlier tests in the same process may have taken ids.
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);
    Timer::ClearTimer(b);
    EXPECT_EQ(Timer::SetEndOfFrame([] {}), a + 3) << "a cleared id is not handed out again";
    EXPECT_EQ(Timer::SetFixUpdate([](float) { return true; }), a + 4);
}

TEST_F(TimerTest, IdsOfAFreshProcessCountFromOne) {
    // A process of its own, so that no earlier test has taken ids.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program again for this block, so its id counter is
    // fresh. The && operators fix the order of the three calls, and _Exit leaves at once with the
    // result as the exit code.
    EXPECT_EXIT(
        {
            bool ok =
                Timer::SetTimeOut([] {}, 0) == 1 && Timer::SetUpdate([] {}) == 2 && Timer::SetInterval([] {}, 1) == 3;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TimerTest, IdsAreNeverReusedWhenTheServiceIsMadeAgain) {
    int calls = 0;
    int old = Timer::SetInterval([&] { ++calls; }, 0);
    auto object = engine::SceneObject::Find("Timer");
    ASSERT_TRUE(object);
    // Destroy takes effect at the end of the frame, hence the step before the checks. The old
    // interval may still run in that frame, so its count is read afterwards.
    engine::Destroy(object);
    StepFrames(1);
    EXPECT_FALSE(object) << "gone at the end of the frame";
    int callsWhenGone = calls;
    EXPECT_FALSE(Timer::ContainsTimer(old)) << "its timers went with it";

    int fresh = Timer::SetInterval([&] { ++calls; }, 0);
    EXPECT_GT(fresh, old);
    Timer::ClearTimer(old);  // a stale id of the old service
    EXPECT_TRUE(Timer::ContainsTimer(fresh));
    StepFrames(2);
    // One call per frame from the fresh interval alone. If the old one had survived, the count
    // would have grown by 4.
    EXPECT_EQ(calls, callsWhenGone + 2);
    EXPECT_TRUE(engine::SceneObject::Find("Timer")) << "a new service object";
}

TEST(TimerAcrossEngines, IdsGoOnInANewEngineAndOldOnesClearNothing) {
    engine::LogCapture log;
    int old = 0;
    {
        // The inner scope ends this engine before the second is made, while the id counter belongs
        // to the process and carries on.
        engine::Engine first;
        old = Timer::SetInterval([] {}, 1);
        first.Step(0.1);
    }
    engine::Engine second;
    int calls = 0;
    int fresh = Timer::SetTimeOut([&] { ++calls; }, 0);
    EXPECT_GT(fresh, old);
    EXPECT_FALSE(Timer::ContainsTimer(old));
    Timer::ClearTimer(old);
    second.Step(0.1);
    EXPECT_EQ(calls, 1);
}

TEST(TimerWithoutEngine, ClearAndContainsIgnoreEveryIdAndMakeNothing) {
    Timer::ClearTimer(-1);
    Timer::ClearTimer(1);
    EXPECT_FALSE(Timer::ContainsTimer(1));
    EXPECT_THROW(Timer::SetTimeOut([] {}, 1), engine::Usage) << "setting needs a running engine";
}

// ==== the service object ====

TEST_F(TimerTest, ServiceLivesOnAPersistentObjectNamedTimer) {
    Timer::SetTimeOut([] {}, 1);
    auto object = engine::SceneObject::Find("Timer");
    ASSERT_TRUE(object);
    // Compares addresses, so it must be the persistent scene itself and not merely one like it.
    EXPECT_EQ(&object->GetScene(), &GetEngine().Scenes().Persistent());
    EXPECT_TRUE(object->GetComponent<Timer>());
    Timer::SetTimeOut([] {}, 1);
    std::vector<engine::Ref<engine::SceneObject>> roots;
    GetEngine().Scenes().Persistent().GetRootObjects(roots);
    EXPECT_EQ(roots.size(), 1u) << "one service object however many timers";
}

TEST_F(TimerTest, TimersGoOnThroughASceneLoad) {
    GetEngine().Scenes().Source([](engine::Scene&) { return true; });
    bool fired = false;
    // Half of this wait passes before the scene load and half after it, so the timer has to keep
    // its progress across the load.
    int id = Timer::SetTimeOut([&] { fired = true; }, 0.5f);
    StepFrames(1, 0.25);
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Next"));
    StepFrames(1, 0.25);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(Timer::ContainsTimer(id));
}

// ==== time-outs ====

TEST_F(TimerTest, TimeOutOfZeroRunsOnceInTheNextFrame) {
    int calls = 0;
    // Starts as true so that the final false can only come from the callback.
    bool registeredInside = true;
    int id = 0;
    // The callback captures id by reference and reads it in a later frame, when the assignment has
    // been made.
    id = Timer::SetTimeOut(
        [&] {
            ++calls;
            registeredInside = Timer::ContainsTimer(id);
            Timer::ClearTimer(id);  // its own id, already unregistered: nothing
        },
        0);
    EXPECT_EQ(calls, 0) << "never inside the set operation";
    EXPECT_TRUE(Timer::ContainsTimer(id));
    StepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(registeredInside);
    EXPECT_FALSE(Timer::ContainsTimer(id));
    StepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, TimeOutNeverRunsInTheFrameThatSetIt) {
    // Set from an update callback, a time-out already due by the clock still waits for the next frame.
    auto probe = MakeProbe();
    StepFrames(1);  // the probe's Start
    std::int64_t setFrame = 0;
    std::vector<std::int64_t> ranIn;
    probe->onUpdate = [&] {
        // Frame numbers are above 0 once a frame has run, so 0 can stand for not set yet.
        if (setFrame != 0) return;
        setFrame = Frame();
        Timer::SetTimeOut([&] { ranIn.push_back(Frame()); }, 0);
        // A negative wait ends before the current time, yet it must run in the same frame as a
        // wait of 0, the one after setFrame.
        Timer::SetTimeOut([&] { ranIn.push_back(Frame()); }, -1);
    };
    StepFrames(3);
    EXPECT_EQ(ranIn, (std::vector<std::int64_t>{setFrame + 1, setFrame + 1}));
}

TEST_F(TimerTest, TimeOutRunsInTheFirstFrameAtOrAfterItsEnd) {
    struct Case {
        float second;
        double frame;
        int framesBefore;  // frames that pass without the call
    };
    // Four frames of 0.3 reach 1.2, so a wait of 1 passes three frames without a call. Sums of
    // 1/60 or 0.1 are not exact in binary, yet the call must still come in frame 30 and frame 3,
    // so rounding may not cost an extra frame.
    Case cases[] = {{1.0f, 0.25, 3}, {1.0f, 0.3, 3}, {0.5f, 1.0 / 60, 29}, {0.1f, 0.3, 0}, {0.3f, 0.1, 2}};
    for (const Case& c : cases) {
        int calls = 0;
        // The clock is not reset between cases, so each wait counts from the time at which the
        // case before it ended.
        Timer::SetTimeOut([&] { ++calls; }, c.second);
        StepFrames(c.framesBefore, c.frame);
        EXPECT_EQ(calls, 0) << c.second << " s at frames of " << c.frame;
        StepFrames(1, c.frame);
        EXPECT_EQ(calls, 1) << c.second << " s at frames of " << c.frame;
    }
}

TEST_F(TimerTest, TimeOutSetInsideACallbackWaitsForTheNextPass) {
    Lines order;
    Timer::SetTimeOut(
        [&] {
            order.push_back("outer " + std::to_string(Frame()));
            // A wait of 0 is already due while the pass is still going on. Were it taken up in the
            // same pass, a callback that sets itself again could keep the frame from ending.
            Timer::SetTimeOut([&] { order.push_back("inner " + std::to_string(Frame())); }, 0);
        },
        0);
    StepFrames(3);
    EXPECT_EQ(order, (Lines{"outer 1", "inner 2"}));
}

TEST_F(TimerTest, ClearedTimeOutNeverRuns) {
    int calls = 0;
    int a = Timer::SetTimeOut([&] { ++calls; }, 0.1f);
    int b = 0;
    // Due in the same pass, a clears b, which then does not run although it was due.
    Timer::ClearTimer(a);
    // The lower id makes this one run first, while b is still waiting in the same pass. The pass
    // therefore has to check that a due timer is still registered just before calling it.
    a = Timer::SetTimeOut([&] { Timer::ClearTimer(b); }, 0);
    b = Timer::SetTimeOut([&] { ++calls; }, 0);
    StepFrames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Timer::ContainsTimer(a));
    EXPECT_FALSE(Timer::ContainsTimer(b));
}

TEST_F(TimerTest, TimersDueInOnePassRunInIdOrder) {
    Lines order;
    Timer::SetTimeOut(Noting("a 0.3"), 0.3f);
    Timer::SetTimeOut(Noting("b 0.1"), 0.1f);
    Timer::SetInterval(Noting("c interval 0.2"), 0.2f);
    // One long frame makes all three due together. By end time the order would be b, c, a, but the
    // ids decide.
    StepFrames(1, 0.3);
    EXPECT_EQ(journal, (Lines{"a 0.3", "b 0.1", "c interval 0.2"}));
}

TEST_F(TimerTest, RunsInScaledGameTime) {
    engine::Time::TimeScale(0.5);
    int calls = 0;
    Timer::SetTimeOut([&] { ++calls; }, 1);
    // At half scale each frame adds 0.125 s, so seven give 0.875 and the eighth reaches exactly 1.
    StepFrames(7, 0.25);  // 0.875 s of game time
    EXPECT_EQ(calls, 0);
    StepFrames(1, 0.25);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, FailingTimeOutIsLoggedAndTheOthersGoOn) {
    int later = 0;
    int failing = Timer::SetTimeOut([] { throw engine::InvalidArgument("bad step"); }, 0);
    // An empty callback is accepted here and fails only when it comes due, with its id in the
    // message.
    int empty = Timer::SetTimeOut(nullptr, 0);
    Timer::SetTimeOut([&] { ++later; }, 0);
    StepFrames(1);
    // Set last, so it runs after both failures in the same pass.
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(Timer::ContainsTimer(failing));
    EXPECT_FALSE(Timer::ContainsTimer(empty));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "InvalidArgument: bad step"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, fmt::format("MissingObject: timer [{}]", empty)));
}

// ==== intervals ====

TEST_F(TimerTest, IntervalIsReArmedFromTheFrameOfItsCall) {
    std::vector<double> at;
    Timer::SetInterval([&] { at.push_back(Now()); }, 1);
    // Twelve frames cover 3.6 s. A call found at 1.2 sets the next end to 2.2, which is met at
    // 2.4. Counting from the due times would have put the second call at 2.1.
    StepFrames(12, 0.3);
    ASSERT_EQ(at.size(), 3u) << "overshoot is not made up";
    EXPECT_NEAR(at[0], 1.2, 1e-6);
    EXPECT_NEAR(at[1], 2.4, 1e-6);
    EXPECT_NEAR(at[2], 3.6, 1e-6);
}

TEST_F(TimerTest, IntervalOfZeroCallsOncePerFrame) {
    int calls = 0;
    Timer::SetInterval([&] { ++calls; }, 0);
    StepFrames(1, 0.01);
    EXPECT_EQ(calls, 1);
    // Frames thirty times as long still bring one call each, so elapsed time is not turned into
    // extra calls.
    StepFrames(5, 0.3);
    EXPECT_EQ(calls, 6);
}

TEST_F(TimerTest, IntervalThatClearsItselfFinishesTheCall) {
    int calls = 0;
    bool finished = false;
    int id = 0;
    id = Timer::SetInterval(
        [&] {
            ++calls;
            // Clearing drops the registration while this function is still running. The write to
            // finished goes through a capture, so the service must keep the function alive until
            // it returns.
            Timer::ClearInterval(id);
            finished = true;
        },
        0.1f);
    StepFrames(10, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(Timer::ContainsTimer(id));
}

TEST_F(TimerTest, FailingIntervalStaysRegisteredUntilCleared) {
    int calls = 0;
    int id = Timer::SetInterval(
        [&] {
            ++calls;
            throw std::runtime_error("once");
        },
        0.1f);
    StepFrames(10, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    // The failed interval is not armed again but keeps its id, so whoever set it still has to
    // clear it. A failed time-out, by contrast, is already unregistered.
    EXPECT_TRUE(Timer::ContainsTimer(id));
    Timer::ClearTimer(id);
    EXPECT_FALSE(Timer::ContainsTimer(id));
}

TEST_F(TimerTest, RunsAfterTheUpdateCallbacksAndBeforeTheLateOnes) {
    auto probe = MakeProbe();
    // The probe's Start takes this frame. Its functions are set afterwards, so the journal covers
    // exactly one full frame.
    StepFrames(1);
    probe->onUpdate = Noting("Update");
    probe->onLateUpdate = Noting("LateUpdate");
    Timer::SetInterval(Noting("interval"), 0);
    Timer::SetUpdate(Noting("per-frame"));
    StepFrames(1);
    EXPECT_EQ(journal, (Lines{"Update", "interval", "LateUpdate", "per-frame"}));
}

// ==== end of frame and per frame ====

TEST_F(TimerTest, EndOfFrameRunsAtTheEndOfTheFrameThatSetIt) {
    auto probe = MakeProbe();
    StepFrames(1);
    bool set = false;
    probe->onUpdate = [&] {
        // Without this guard each later Update would set another end-of-frame timer.
        if (set) return;
        set = true;
        Timer::SetEndOfFrame([&] {
            Note("end of frame " + std::to_string(Frame()));
            // Set from an end-of-frame callback: not in this pass, at the end of the next frame.
            Timer::SetEndOfFrame([&] { Note("next end of frame " + std::to_string(Frame())); });
        });
    };
    probe->onLateUpdate = [&] { Note("LateUpdate " + std::to_string(Frame())); };
    StepFrames(3);
    EXPECT_EQ(journal,
              (Lines{"LateUpdate 2", "end of frame 2", "LateUpdate 3", "next end of frame 3", "LateUpdate 4"}));
}

TEST_F(TimerTest, EndOfFrameSetBetweenFramesRunsAtTheEndOfTheNext) {
    int calls = 0;
    int id = Timer::SetEndOfFrame([&] { ++calls; });
    EXPECT_TRUE(Timer::ContainsTimer(id));
    StepFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Timer::ContainsTimer(id));
}

TEST_F(TimerTest, SetUpdateStartsAtTheEndOfTheCurrentFrame) {
    auto probe = MakeProbe();
    StepFrames(1);
    std::vector<std::pair<std::int64_t, float>> calls;
    std::int64_t setIn = 0;
    int id = 0;
    probe->onUpdate = [&] {
        if (setIn != 0) return;
        setIn = Frame();
        // Set during Update of the 0.1 s frame and first called at the end of that same frame, so
        // the first delta is 0.1 and the second 0.2.
        id = Timer::SetUpdate([&](float delta) { calls.emplace_back(Frame(), delta); });
    };
    StepFrames(1, 0.1);
    StepFrames(1, 0.2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, setIn);
    EXPECT_FLOAT_EQ(calls[0].second, 0.1f);
    EXPECT_EQ(calls[1].first, setIn + 1);
    EXPECT_FLOAT_EQ(calls[1].second, 0.2f);
    Timer::ClearTimer(id);
    StepFrames(2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimerTest, SetUpdateChoosesItsFormByTheCallable) {
    int plain = 0, withDelta = 0, predicate = 0, predicateDelta = 0;
    float seen = 0;
    int a = Timer::SetUpdate([&] { ++plain; });
    int b = Timer::SetUpdate([&](float d) { ++withDelta, seen = d; });
    // A callable that returns bool ends its timer by returning true. This one does so on its
    // second call, so the third frame does not reach it.
    int c = Timer::SetUpdate([&] { return ++predicate == 2; });
    int d = Timer::SetUpdate([&](float) { return ++predicateDelta == 1; });
    StepFrames(3, 0.05);
    EXPECT_EQ(plain, 3);
    // Callables that return nothing have no way to end themselves and run in all three frames.
    EXPECT_EQ(withDelta, 3);
    EXPECT_FLOAT_EQ(seen, 0.05f);
    EXPECT_EQ(predicate, 2) << "called until it returned true";
    EXPECT_EQ(predicateDelta, 1) << "true at once: exactly one call";
    EXPECT_TRUE(Timer::ContainsTimer(a));
    EXPECT_TRUE(Timer::ContainsTimer(b));
    EXPECT_FALSE(Timer::ContainsTimer(c));
    EXPECT_FALSE(Timer::ContainsTimer(d));
}

TEST_F(TimerTest, PerFrameTimerSetFromAPerFrameCallbackStartsNextFrame) {
    Lines order;
    Timer::SetUpdate([&] {
        order.push_back("outer " + std::to_string(Frame()));
        // Only the first frame adds an inner timer. Its first note is in frame 2, and it follows
        // the outer one because its id is higher.
        if (Frame() == 1) Timer::SetUpdate([&] { order.push_back("inner " + std::to_string(Frame())); });
    });
    StepFrames(2);
    EXPECT_EQ(order, (Lines{"outer 1", "outer 2", "inner 2"}));
}

TEST_F(TimerTest, FailingPerFrameCallbackIsNotCalledAgainButStaysRegistered) {
    int calls = 0;
    int id = Timer::SetUpdate([&] {
        ++calls;
        throw std::runtime_error("per frame");
    });
    int empty = Timer::SetUpdate(std::function<void()>());
    StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Timer::ContainsTimer(id));
    EXPECT_TRUE(Timer::ContainsTimer(empty));
    // One entry for the throwing callback and one for the empty one. Over three frames, calling
    // them again would have logged six.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

// ==== fixed steps ====

TEST_F(TimerTest, FixedStepTimerRunsAfterTheFixedUpdatesOfTheNextStep) {
    auto probe = MakeProbe();
    // Lets the probe start first, so that onFixedUpdate sees the steps that follow.
    StepFrames(1, 0.02);
    std::int64_t setInStep = 0;
    std::vector<std::int64_t> stepsCalled;
    float length = 0;
    probe->onFixedUpdate = [&] {
        Note("FixedUpdate");
        if (setInStep != 0) return;
        // The step count is kept as the base for the comparison below, since the number of steps
        // already taken is not fixed here.
        setInStep = GetEngine().TimeData().fixedStepCount;
        // Set during FixedUpdate, but not called in that same step.
        Timer::SetFixUpdate([&](float step) {
            Note("fixed timer");
            length = step;
            stepsCalled.push_back(GetEngine().TimeData().fixedStepCount);
            // Returning true on the second call ends the timer, so the last of the four steps
            // notes FixedUpdate alone.
            return stepsCalled.size() == 2;
        });
    };
    StepFrames(4, 0.02);
    EXPECT_EQ(stepsCalled, (std::vector<std::int64_t>{setInStep + 1, setInStep + 2}));
    EXPECT_FLOAT_EQ(length, 0.02f);
    EXPECT_EQ(journal,
              (Lines{"FixedUpdate", "FixedUpdate", "fixed timer", "FixedUpdate", "fixed timer", "FixedUpdate"}));
}

TEST_F(TimerTest, FixedStepTimerSetBetweenFramesRunsAtTheNextStep) {
    int calls = 0;
    Timer::SetFixUpdate([&] { ++calls; });
    StepFrames(1, 0.02);
    EXPECT_EQ(calls, 1);
    // The timer follows fixed steps and not frames, so this single frame adds two calls and makes
    // 3.
    StepFrames(1, 0.04);  // two fixed steps in one frame
    EXPECT_EQ(calls, 3);
}

// ==== what the service holds ====

TEST_F(TimerTest, ClearReleasesWhatTheCallbackHolds) {
    auto held = std::make_shared<int>(0);
    int a = Timer::SetInterval([held] {}, 1);
    int b = Timer::SetUpdate([held] {});
    Timer::SetTimeOut([held] {}, 0);
    // The local pointer and one copy in each of the three callbacks make 4. An extra copy kept by
    // the service would show up here.
    EXPECT_EQ(held.use_count(), 4);
    Timer::ClearTimer(a);
    Timer::ClearTimer(b);
    StepFrames(1);
    // The two cleared timers and the time-out that has run must all have let go of their
    // callbacks, leaving the local pointer.
    EXPECT_EQ(held.use_count(), 1);
}

// A holder whose destruction clears its own timer, as the timer classes do.
struct ClearsOnDestruction {
    // Clearing -1 does nothing, so a holder that was not given a timer can be destroyed as well.
    int other = -1;
    ~ClearsOnDestruction() { Timer::ClearTimer(other); }
};

TEST_F(TimerTest, ACallbackWhoseDestructionClearsAnotherTimerIsSafe) {
    auto holder = std::make_shared<ClearsOnDestruction>();
    int victim = Timer::SetInterval([] {}, 1);
    holder->other = victim;
    int owner = Timer::SetInterval([holder] {}, 1);
    // The interval's callback now has the last reference, so the holder is destroyed when the
    // service drops that callback.
    holder.reset();
    // Dropping the callback runs the holder's destructor, which calls ClearTimer for victim from
    // inside this call. The service must therefore cope with its records changing while it is
    // still clearing the owner.
    Timer::ClearTimer(owner);
    EXPECT_FALSE(Timer::ContainsTimer(victim));
}

TEST_F(TimerTest, ManyClearedWaitsDoNotPileUp) {
    // A debounce-like pattern: clear and re-arm a long wait thousands of times.
    int id = -1;
    for (int i = 0; i < 5000; ++i) {
        // The first round clears -1, which is ignored. Each later round clears the wait set just
        // before, so only the last of the 5000 stays registered.
        Timer::ClearTimer(id);
        id = Timer::SetTimeOut([] {}, 1000);
    }
    int calls = 0;
    Timer::SetTimeOut([&] { ++calls; }, 0);
    StepFrames(1);
    // The new time-out runs in the next frame despite the thousands of cleared waits before it,
    // and the long wait that is left is not disturbed.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Timer::ContainsTimer(id));
}

}  // namespace
}  // namespace timer_testing
