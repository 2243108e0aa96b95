/*
 * Drives a real engine through frames of chosen length and checks when callbacks, hooks and
 * routines run, how the clocks move and how the engine goes down. Behaviours, routines and hooks
 * write lines into one shared journal, and the tests compare that journal, or plain counters, with
 * what the frame should have done. Where start-up lines would be in the way, a test first steps a
 * frame and then clears the journal. The last test stands outside the fixture because it has to
 * begin with no engine at all.
 */
#include "engine/core/Engine.h"

#include "tests/engine/core/Journal.h"
#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

namespace engine::testing {
namespace {

using LineList = std::vector<std::string>;

// Notes each resumption of a routine waiting the same way again and again.
class Waiter : public Behaviour {
public:
    // The parameters are taken by value because a coroutine copies them into its own frame; a
    // reference would dangle once the caller's temporary string is gone. The loop has no exit, so
    // the routine lasts until its owner or the engine drops it.
    static Coroutine Loop(WaitAwaiter (*wait)(), std::string tag) {
        while (true) {
            co_await wait();
            Note(tag);
        }
    }
    // WaitSeconds takes an argument and so does not fit the plain function pointer that Loop
    // expects. A new wait begins only after the last one was resumed, so a 0.01 s wait notes one
    // line, not four, in a frame of 0.04 s.
    static Coroutine LoopSeconds(double seconds, std::string tag) {
        while (true) {
            co_await WaitSeconds(seconds);
            Note(tag);
        }
    }
};

// Runs whatever function a test puts in onUpdate, once a frame. While that is empty Update does
// nothing, so a test can step a start-up frame before it sets the function.
class Scripted : public Behaviour {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class EngineTest : public EngineFixture {
protected:
    // The journal is static and outlives each test, so lines left by the test before would
    // otherwise be compared here.
    EngineTest() { Journal().clear(); }
};

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
    Engine& engine = GetEngine();
    auto a = AddRecorder(SceneObject::Create("A"), "A");
    auto waiter = SceneObject::Create("Waiter")->AddComponent<Waiter>();
    // This frame gets A awake and started, so the measured frame shows A as a settled object
    // beside N, which is still new. Its 0.02 s are used up by one fixed step and leave no
    // remainder for the next frame.
    StepFrames(1, 0.02);
    for (HookPoint point :
         {HookPoint::Physics, HookPoint::Triggers, HookPoint::AfterUpdate, HookPoint::Render, HookPoint::EndOfFrame}) {
        // Indexed by the enum's value, so the names must stand in the order of the HookPoint
        // values, counted from 0.
        static const char* names[] = {"Physics", "Triggers", "AfterUpdate", "Render", "EndOfFrame"};
        std::string name = std::string("hook.") + names[int(point)];
        engine.AddHook(point, [name] { Note(name); });
    }
    // Added after the loop's own EndOfFrame hook, so it runs after it. It must still see the
    // change as pending, which shows that the commit comes later than these hooks.
    engine.AddHook(HookPoint::EndOfFrame,
                   [&] { Note(engine.Prefs().HasPendingChanges() ? "prefs.pending" : "prefs.clean"); });
    // Each routine runs up to its first wait at once, so starting them notes nothing; their lines
    // come from the frame below.
    waiter->StartCoroutine(Waiter::Loop(NextFixedStep, "co.FixedStep"));
    waiter->StartCoroutine(Waiter::Loop(NextFrame, "co.NextFrame"));
    waiter->StartCoroutine(Waiter::LoopSeconds(0.01, "co.Seconds"));
    waiter->StartCoroutine(Waiter::Loop(EndOfFrame, "co.EndOfFrame"));
    // N has not had its Start when the fixed steps run, which is why the expected list has no
    // N.FixedUpdate but does have N.Update.
    AddRecorder(SceneObject::Create("New"), "N");
    auto doomed = SceneObject::Create("Doomed");
    // Being disabled keeps D out of every update phase. Destroy only marks the object, so its one
    // line, D.OnDestroy, closes the frame.
    AddRecorder(doomed, "D")->Enabled(false);
    Destroy(doomed);
    auto writer = SceneObject::Create("Writer")->AddComponent<Scripted>();
    // Gives the frame a change to commit. The start-up frame was number 1, so the value stored in
    // the measured frame is 2.
    writer->onUpdate = [&] { engine.Prefs().SetInt("frames", int(Time::FrameCount())); };
    // Drops the lines from waking, enabling and disabling the objects above.
    Journal().clear();

    StepFrames(1, 0.04);  // two fixed steps of 0.02
    EXPECT_EQ(Journal(), (LineList{
                             "hook.Physics",     "hook.Triggers",   "A.FixedUpdate", "co.FixedStep",  // fixed step 1
                             "hook.Physics",     "hook.Triggers",   "A.FixedUpdate", "co.FixedStep",  // fixed step 2
                             "N.Start",                                                               // starts
                             "A.Update",         "N.Update",                                          // updates
                             "hook.AfterUpdate",                                                      // timers
                             "co.NextFrame",     "co.Seconds",                                        // frame waits
                             "A.LateUpdate",     "N.LateUpdate",                                      // late updates
                             "hook.Render",      "A.OnGUI",         "N.OnGUI",                        // render
                             "co.EndOfFrame",    "hook.EndOfFrame", "prefs.pending",                  // end of frame
                             "D.OnDestroy",                                                           // destroys
                         }));
    EXPECT_FALSE(engine.Prefs().HasPendingChanges()) << "committed at the end of the frame that changed it";
    EXPECT_EQ(engine.Prefs().GetInt("frames"), 2);
}

TEST_F(EngineTest, TimeFollowsTheFramesAndTheScale) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_DOUBLE_EQ(Time::FixedDeltaTime(), 0.02);
    EXPECT_NEAR(Time::MaximumDeltaTime(), 0.3333, 1e-4);
    StepFrames(1, 0.1);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_DOUBLE_EQ(Time::Now(), 0.1);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.1) << "the fixture moves its clock with the frames";

    // The new scale counts only for time still to come: Now goes from 0.1 to 0.1 + 0.1 * 0.5 =
    // 0.15, while the unscaled time goes on to 0.2.
    Time::TimeScale(0.5);
    StepFrames(1, 0.1);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.05);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(Time::Now(), 0.15);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.2);

    // NaN needs a case of its own, since every ordered comparison with it is false and a plain
    // check against a bound could let it through. A step of zero would never use up a frame's
    // time.
    EXPECT_THROW(Time::TimeScale(-1), InvalidArgument);
    EXPECT_THROW(Time::TimeScale(NAN), InvalidArgument);
    EXPECT_THROW(Time::FixedDeltaTime(0), InvalidArgument);
    // The bounds hold: a hundredfold speed and a step of 0.1 ms at most; a refused value changes nothing.
    Time::TimeScale(100);
    Time::FixedDeltaTime(0.0001);
    EXPECT_THROW(Time::TimeScale(100.5), InvalidArgument);
    EXPECT_THROW(Time::TimeScale(INFINITY), InvalidArgument);
    EXPECT_THROW(Time::FixedDeltaTime(0.00009), InvalidArgument);
    EXPECT_DOUBLE_EQ(Time::TimeScale(), 100);
    EXPECT_DOUBLE_EQ(Time::FixedDeltaTime(), 0.0001);
    Time::TimeScale(0.5);
    Time::FixedDeltaTime(0.02);
    EXPECT_THROW(GetEngine().Step(-0.1), InvalidArgument);
    EXPECT_THROW(GetEngine().Step(INFINITY), InvalidArgument);
}

TEST_F(EngineTest, TimeScaleZeroPausesScaledTimeAndFixedSteps) {
    Engine& engine = GetEngine();
    int physics = 0;
    engine.AddHook(HookPoint::Physics, [&] { ++physics; });
    auto a = AddRecorder(SceneObject::Create("A"), "A");
    auto waiter = SceneObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(Waiter::LoopSeconds(0.05, "co.Seconds"));
    waiter->StartCoroutine(Waiter::Loop(NextFrame, "co.NextFrame"));
    StepFrames(1, 0.02);
    Time::TimeScale(0);
    // The frame before the pause ran a fixed step of its own, which must not count.
    physics = 0;
    Journal().clear();
    // Ten frames of 0.1 s add 1 s to the unscaled time, 0.02 + 1.0 = 1.02. The routine has had
    // 0.02 s of its 0.05 s and gets no nearer to the end of its wait.
    StepFrames(10, 0.1);
    EXPECT_EQ(physics, 0);
    EXPECT_DOUBLE_EQ(Time::Now(), 0.02);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0);
    EXPECT_NEAR(Time::UnscaledTime(), 1.02, 1e-9);
    EXPECT_EQ(Lines("co.Seconds").size(), 0u) << "scaled waits stand still";
    EXPECT_EQ(Lines("co.NextFrame").size(), 10u);
    EXPECT_EQ(Lines("A.Update").size(), 10u) << "frames still run";
    EXPECT_EQ(Lines("A.FixedUpdate").size(), 0u);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeUpToTheMaximumFrameLength) {
    Engine& engine = GetEngine();
    int steps = 0;
    double stepTime = -1, stepDelta = -1;
    engine.AddHook(HookPoint::Physics, [&] {
        ++steps;
        stepTime = Time::Now();
        stepDelta = Time::DeltaTime();
    });
    // 0.05 s hold two steps of 0.02, the second ending at 0.04, and leave 0.01 over.
    StepFrames(1, 0.05);
    EXPECT_EQ(steps, 2);
    EXPECT_DOUBLE_EQ(stepTime, 0.04) << "inside a fixed step, Now is the step's time";
    EXPECT_DOUBLE_EQ(stepDelta, 0.02);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.05) << "and outside it the frame's";
    // The 0.01 left over and the new 0.05 make 0.06, which is three more steps and no remainder.
    StepFrames(1, 0.05);
    EXPECT_EQ(steps, 5) << "the remainder carries over: 0.1 s make 5 steps";
    steps = 0;
    // The 5 s are cut to a third of a second before steps are counted: 0.3333 / 0.02 is 16.7, so
    // 16 steps run instead of 250.
    StepFrames(1, 5.0);  // a long stall
    EXPECT_EQ(steps, 16) << "a frame counts as at most a third of a second";
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 3.0, 1e-9);
}

TEST_F(EngineTest, AdvanceRunsWholeFramesOfTheFrameStep) {
    Engine& engine = GetEngine();
    // The default frame step is a sixtieth of a second, so half a second takes 30 frames. Thirty
    // additions may round, hence the tolerance on Now.
    engine.Advance(0.5);
    EXPECT_EQ(Time::FrameCount(), 30);
    EXPECT_NEAR(Time::Now(), 0.5, 1e-9);
    engine.FrameStep(0.1);
    // 0.25 s at 0.1 s a frame is two and a half frames, rounded up to three: 30 + 3 = 33.
    engine.Advance(0.25);
    EXPECT_EQ(Time::FrameCount(), 33) << "a partial frame is a whole one";
    EXPECT_THROW(engine.FrameStep(0), InvalidArgument);
    EXPECT_THROW(engine.Advance(-1), InvalidArgument);
}

TEST_F(EngineTest, HooksRunInIdOrderAndMayChangeTheListWhileItRuns) {
    Engine& engine = GetEngine();
    // Both ids are captured by reference because they get their values only after the first hook's
    // lambda is made.
    HookId second = 0, added = 0;
    HookId first = engine.AddHook(HookPoint::AfterUpdate, [&] {
        Note("first");
        engine.RemoveHook(second);
        // The check keeps the hook from adding another one in the second frame.
        if (added == 0) added = engine.AddHook(HookPoint::AfterUpdate, [] { Note("added"); });
    });
    second = engine.AddHook(HookPoint::AfterUpdate, [] { Note("second"); });
    // The failure is logged and the hooks after it still run, which "last" below proves.
    engine.AddHook(HookPoint::AfterUpdate, [] { throw std::runtime_error("hook failed"); });
    engine.AddHook(HookPoint::AfterUpdate, [] { Note("last"); });
    EXPECT_LT(first, second);
    StepFrames(1);
    // "second" was removed before its turn came and so is skipped at once, while "added" has to
    // wait for the next frame. There it runs last, having the highest id.
    EXPECT_EQ(Journal(), (LineList{"first", "last"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "hook failed"));
    Journal().clear();
    StepFrames(1);
    EXPECT_EQ(Journal(), (LineList{"first", "last", "added"}));
    // The first hook has removed this id already, so there is nothing left to remove and the
    // answer is false.
    EXPECT_FALSE(engine.RemoveHook(second));
    EXPECT_TRUE(engine.RemoveHook(first));
    EXPECT_THROW(engine.AddHook(HookPoint::Render, {}), InvalidArgument);
}

TEST_F(EngineTest, TheFirstFailingExitStatusIsKept) {
    Engine& engine = GetEngine();
    EXPECT_EQ(engine.ExitStatus(), 0);
    // Inside a frame the engine stays up until the frame ends, hearing every call: a success does not hide the
    // failure after it, and a later failure does not replace the first.
    auto quitter = SceneObject::Create("Quitter")->AddComponent<Scripted>();
    StepFrames(1);
    quitter->onUpdate = [&] {
        engine.Quit(0);
        engine.Quit(2);
        engine.Quit(3);
        engine.Quit(0);
    };
    StepFrames(1);
    EXPECT_TRUE(engine.IsShutDown());
    EXPECT_EQ(engine.ExitStatus(), 2);
    engine.Quit(1);
    EXPECT_EQ(engine.ExitStatus(), 2) << "nothing changes once the engine is down";
}

TEST_F(EngineTest, QuitFromInsideAFrameShutsDownAtItsEnd) {
    Engine& engine = GetEngine();
    auto quitter = SceneObject::Create("Quitter")->AddComponent<Scripted>();
    AddRecorder(quitter->Owner(), "Q");
    StepFrames(1);
    quitter->onUpdate = [&] {
        engine.Prefs().SetString("last", "words");
        engine.Quit();
        Note(engine.IsShutDown() ? "down at once" : "still up");
    };
    engine.AddHook(HookPoint::EndOfFrame, [] { Note("frame end"); });
    Journal().clear();
    StepFrames(1);
    // Scripted was added before the Recorder, so its line stands ahead of Q.Update. Only the two
    // ends of the journal are compared; lines between them, such as Q.LateUpdate, are left
    // unchecked.
    EXPECT_EQ(LineList(Journal().begin(), Journal().begin() + 3), (LineList{"Q.FixedUpdate", "still up", "Q.Update"}))
        << "the frame goes on after Quit";
    EXPECT_EQ(LineList(Journal().end() - 5, Journal().end()),
              (LineList{"Q.OnGUI", "frame end", "Q.Quit", "Q.OnDisable", "Q.OnDestroy"}));
    EXPECT_TRUE(engine.IsShutDown());
    EXPECT_FALSE(engine.Prefs().HasPendingChanges()) << "the shutdown commits";
}

TEST_F(EngineTest, RunGoesOnUntilQuitSleepingToTheFrameCap) {
    Engine& engine = GetEngine();
    // 500 frames a second give each frame a share of 2 ms.
    engine.TargetFrameRate(500);
    int frames = 0;
    engine.AddHook(HookPoint::AfterUpdate, [&] {
        if (++frames == 3) engine.Quit();
    });
    // Measured on the real clock, since the engine's own does not move here. Three frames have at
    // least two sleeps between them, hence the lower bound of 4 ms; there is no upper bound, as a
    // sleep may run long.
    auto started = std::chrono::steady_clock::now();
    engine.Run();
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(engine.IsShutDown());
    // The fixture's clock stands still, so each frame seems instant and sleeps its whole 2 ms share.
    EXPECT_GE(took, std::chrono::milliseconds(4));
}

TEST_F(EngineTest, StepFromInsideAFrameIsRefused) {
    auto nested = SceneObject::Create("Nested")->AddComponent<Scripted>();
    // The inner Step throws out of Update, and the engine logs that and carries on. The frame
    // count of 2 shows that neither refused call counted as a frame.
    nested->onUpdate = [&] { GetEngine().Step(0.01); };
    StepFrames(2);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Step from inside a frame"));
}

TEST_F(EngineTest, OneEngineAtATime) {
    EXPECT_EQ(&Engine::Current(), &GetEngine());
    EXPECT_THROW(Engine second, Usage);
}

TEST(EngineWithoutFixture, CurrentFailsWhenThereIsNone) {
    EXPECT_FALSE(Engine::Exists());
    EXPECT_THROW(Engine::Current(), Usage);
    // Time reads the current engine, so it fails the same way when there is none.
    EXPECT_THROW(Time::Now(), Usage);
    {
        // Declared before the engine and so destroyed after it, which lets the capture take in
        // whatever the engine logs while going down with an object still alive.
        LogCapture log;
        Engine engine;
        EXPECT_TRUE(Engine::Exists());
        AddRecorder(SceneObject::Create("Left"), "L");
    }
    EXPECT_FALSE(Engine::Exists());
}

}  // namespace
}  // namespace engine::testing
