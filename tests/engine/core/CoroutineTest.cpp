/*
 * Drives coroutines through whole engine frames and compares what they noted in the journal with
 * the expected lines. A routine runs its first step inside StartCoroutine, then suspends at each
 * wait until the engine resumes it at that wait's point of a later phase or frame. The tests share
 * a runner that starts the routines, either directly between frames or from inside its next
 * Update. They cover the timing of waits, the ways a routine is stopped, and how exceptions travel
 * from a child to its parent or to the log.
 */
#include "engine/core/Coroutine.h"

#include "tests/engine/core/Journal.h"
#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace engine::testing {
namespace {

using LineList = std::vector<std::string>;

// Notes when the frame of the routine that holds it is destroyed.
struct FrameGuard {
    // Owned by the guard, so the destructor can still name the routine while its frame is being
    // torn down.
    std::string tag;
    ~FrameGuard() { Note(tag + ".frame destroyed"); }
};

class Runner : public Behaviour {
public:
    // Work that a test injects into the runner's Update; empty means nothing to do.
    std::function<void()> onUpdate;

    // Notes the frame count at which a wait of seconds began and ended.
    Coroutine WaitAndNote(double seconds) {
        co_await WaitSeconds(seconds);
        Note("resumed in frame " + std::to_string(Time::FrameCount()));
    }
    Coroutine Forever(std::string tag) {
        // The guard exists only once the body has begun, so a routine that never started notes no
        // destruction.
        FrameGuard guard{tag};
        Note(tag + ".first step");
        while (true) {
            co_await NextFrame();
            Note(tag + ".step");
        }
    }
    Coroutine Child(int frames, bool fail) {
        // With zero frames the loop never suspends, and the child finishes within the same step
        // that awaited it.
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        Note("child done");
        if (fail) throw std::runtime_error("child failed");
    }
    Coroutine Parent(int frames, bool fail, bool catchIt) {
        Note("parent begins");
        try {
            co_await Child(frames, fail);
        } catch (const std::runtime_error& e) {
            // Rethrowing lets the failure leave the parent as well, so its last line is not noted
            // and the exception ends up in the log.
            if (!catchIt) throw;
            Note(std::string("parent caught ") + e.what());
        }
        Note("parent goes on in frame " + std::to_string(Time::FrameCount()));
    }

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class CoroutineTest : public EngineFixture {
protected:
    CoroutineTest() {
        Journal().clear();
        runner = SceneObject::Create("Runner")->AddComponent<Runner>();
        // One frame passes before the test body, so the runner is already part of the running
        // scene when routines start.
        StepFrames(1, 0.02);
    }
    // Starts routine from the runner's next Update.
    void StartInNextUpdate(std::function<Coroutine()> routine) {
        runner->onUpdate = [this, routine] {
            runner->StartCoroutine(routine());
            // Runs the routine only once. The reset comes last because it destroys this very
            // closure, together with the captured routine.
            runner->onUpdate = nullptr;
        };
    }
    Ref<Runner> runner;
};

// A wait ends in the first later frame at which enough time has passed: 0.03 s is not reached
// after one frame of 0.02 s but is after two. Zero, negative and NaN waits still cost one frame.
TEST_F(CoroutineTest, WaitSecondsNeverResumesInTheFrameThatBeganIt) {
    struct Case {
        double seconds;
        int framesLater;
    };
    // Frames of 0.02 s; the wait begins in the update of a frame.
    const Case cases[] = {{0, 1}, {-1, 1}, {NAN, 1}, {0.02, 1}, {0.03, 2}, {0.04, 2}, {0.1, 5}};
    for (const Case& c : cases) {
        Journal().clear();
        StartInNextUpdate([this, s = c.seconds] { return runner->WaitAndNote(s); });
        StepFrames(1, 0.02);
        std::int64_t began = Time::FrameCount();
        // Six frames outlast the longest wait of five, so no routine is left over to write into
        // the next case's journal.
        StepFrames(6, 0.02);
        EXPECT_EQ(Journal(), (LineList{"resumed in frame " + std::to_string(began + c.framesLater)})) << c.seconds;
    }
}

TEST_F(CoroutineTest, EachWaitResumesAtItsPointOfTheFrame) {
    Engine& engine = GetEngine();
    // The hooks are added out of frame order, so the order in the journal comes from their hook
    // points and not from registration.
    engine.AddHook(HookPoint::Render, [] { Note("render hook"); });
    engine.AddHook(HookPoint::EndOfFrame, [] { Note("end-of-frame hook"); });
    engine.AddHook(HookPoint::AfterUpdate, [] { Note("after-update hook"); });
    engine.AddHook(HookPoint::Physics, [] { Note("physics hook"); });
    StartInNextUpdate([] {
        // The lambda captures nothing because its closure is a temporary; captures would be gone
        // by the first resume, whereas parameters are copied into the coroutine frame.
        return [](Runner*) -> Coroutine {
            Note("first step, inside StartCoroutine");
            co_await EndOfFrame();
            Note("end of frame");
            co_await NextFixedStep();
            Note("fixed step");
            co_await NextFrame();
            Note("next frame");
        }(nullptr);
    });
    StepFrames(3, 0.02);
    // Waiting routines resume after the hooks of the physics and after-update points, but before
    // the end-of-frame hook. The end-of-frame wait begins during Update and so still ends in frame
    // 1, while the fixed step must wait for the physics of frame 2.
    EXPECT_EQ(Journal(), (LineList{"physics hook", "first step, inside StartCoroutine", "after-update hook",
                                   "render hook", "end of frame", "end-of-frame hook",  // frame 1
                                   "physics hook", "fixed step", "after-update hook", "render hook",
                                   "end-of-frame hook",  // frame 2
                                   "physics hook", "after-update hook", "next frame", "render hook",
                                   "end-of-frame hook"}))  // frame 3
        << "a wait for the next frame begun in a fixed step ends in the frame after that step's";
}

TEST_F(CoroutineTest, RoutinesStopWithTheirBehaviourOrItsObject) {
    auto second = SceneObject::Create("Second")->AddComponent<Runner>();
    runner->StartCoroutine(runner->Forever("A"));
    second->StartCoroutine(second->Forever("B"));
    EXPECT_EQ(Journal(), (LineList{"A.first step", "B.first step"}));
    StepFrames(1);
    EXPECT_EQ(Lines("A.step").size(), 1u);

    runner->Enabled(false);
    // Update is not needed for resuming: the disabled runner's routine takes its second step here.
    StepFrames(1);
    EXPECT_EQ(Lines("A.step").size(), 2u) << "disabling alone does not stop a routine";

    runner->Owner().SetActive(false);
    // No frame is stepped in between, so the coroutine frame must have been destroyed within
    // SetActive itself.
    EXPECT_EQ(Lines("A.frame destroyed").size(), 1u) << "deactivation stops it at once";
    EXPECT_EQ(runner->CoroutineCount(), 0u);
    Destroy(second);
    StepFrames(1);
    EXPECT_EQ(Lines("B.frame destroyed").size(), 1u);
    // B steps once in each of the three frames so far, the last being the one in which its
    // destruction is completed. The three frames below add nothing.
    EXPECT_EQ(Lines("B.step").size(), 3u) << "the frame of the Destroy still resumes it";
    StepFrames(3);
    EXPECT_EQ(Lines("A.step").size(), 2u);
    EXPECT_EQ(Lines("B.step").size(), 3u);
    EXPECT_EQ(GetEngine().Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, StopCoroutineAndStopAll) {
    CoroutineHandle a = runner->StartCoroutine(runner->Forever("A"));
    CoroutineHandle b = runner->StartCoroutine(runner->Forever("B"));
    runner->StartCoroutine(runner->Forever("C"));
    EXPECT_NE(a, b);
    runner->StopCoroutine(a);
    runner->StopCoroutine(a);                     // twice: ignored
    runner->StopCoroutine(CoroutineHandle{999});  // unknown: ignored
    StepFrames(1);
    // A was stopped while suspended in its first wait, so it never gets to a step; B and C,
    // started by the same behaviour, are not affected.
    EXPECT_EQ(Lines("A.step").size(), 0u);
    EXPECT_EQ(Lines("B.step").size(), 1u);
    runner->StopAllCoroutines();
    StepFrames(1);
    EXPECT_EQ(Lines("B.step").size(), 1u);
    EXPECT_EQ(Lines("C.step").size(), 1u);
    EXPECT_EQ(runner->CoroutineCount(), 0u);
}

TEST_F(CoroutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    CoroutineHandle self;
    // The handle is passed by address because it is not known until StartCoroutine returns. The
    // body reads it only after its first wait, when self has been assigned.
    self = runner->StartCoroutine([](Runner* r, CoroutineHandle* handle) -> Coroutine {
        FrameGuard guard{"self"};
        co_await NextFrame();
        // A running coroutine can not have its frame destroyed under it, so the stop takes effect
        // at the next suspension: "after stop" is still noted, "never" is not.
        r->StopCoroutine(*handle);
        Note("after stop");
        co_await NextFrame();
        Note("never");
    }(runner.Get(), &self));
    StepFrames(3);
    EXPECT_EQ(Journal(), (LineList{"after stop", "self.frame destroyed"}));
}

TEST_F(CoroutineTest, AwaitingAnotherRoutineGoesOnWhenItFinishes) {
    struct Case {
        int childFrames;
        bool fail, catchIt;
        LineList expected;
    };
    const Case cases[] = {
        {0, false, false, {"parent begins", "child done", "parent goes on in frame 1"}},
        {2, false, false, {"parent begins", "child done", "parent goes on in frame 3"}},
        {1, true, true, {"parent begins", "child done", "parent caught child failed", "parent goes on in frame 2"}},
        {1, true, false, {"parent begins", "child done"}},
    };
    for (const Case& c : cases) {
        Journal().clear();
        log.Clear();
        std::int64_t start = Time::FrameCount();
        runner->StartCoroutine(runner->Parent(c.childFrames, c.fail, c.catchIt));
        StepFrames(4);
        LineList expected = c.expected;
        // Frame numbers in the table count from the frame before the start.
        for (auto& line : expected)
            if (auto at = line.find("frame "); at != std::string::npos)
                line = line.substr(0, at + 6) + std::to_string(start + std::stoi(line.substr(at + 6)) - 1);
        EXPECT_EQ(Journal(), expected) << c.childFrames << c.fail << c.catchIt;
        // Only a failure that no routine caught may reach the log; one handled by the parent must
        // leave no trace there.
        EXPECT_EQ(log.Contains(LogLevel::Exception, "child failed"), c.fail && !c.catchIt);
        EXPECT_EQ(runner->CoroutineCount(), 0u);
    }
}

TEST_F(CoroutineTest, AFailingRoutineIsLoggedAndOthersGoOn) {
    runner->StartCoroutine([]() -> Coroutine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }());
    runner->StartCoroutine(runner->Forever("Other"));
    StepFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine failed"));
    // The failure happens in the first of the two frames, so two steps prove that it cut short
    // neither that frame's other routines nor the next frame.
    EXPECT_EQ(Lines("Other.step").size(), 2u);
    EXPECT_EQ(runner->CoroutineCount(), 1u);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectStartsNothing) {
    runner->Owner().SetActive(false);
    CoroutineHandle handle = runner->StartCoroutine(runner->Forever("Dark"));
    EXPECT_FALSE(handle);
    // Calling Forever only creates a suspended routine. Its body would have noted a first step, so
    // an empty journal shows that it was never entered.
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can not start a routine while inactive"));
    // A default-made Coroutine holds no routine to run; that is a misuse and throws, unlike the
    // inactive object, which is only logged.
    EXPECT_THROW(runner->StartCoroutine(Coroutine()), Usage);
}

}  // namespace
}  // namespace engine::testing
