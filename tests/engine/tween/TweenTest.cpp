/*
 * Steps tweens and sequences frame by frame and checks the values they write, the callbacks they
 * make and the state their handles report. The fixture fixes the frame length and Run turns
 * seconds into whole frames, so a test can stop exactly at a tween's end or one frame before it.
 * Results are read from a transform or from a local variable that the tween's setter writes. Times
 * count from the making of a tween, which writes its first value in the next frame.
 */
#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Frames of 1/64 s: sums of them are exact, so times land exactly on tween ends.
constexpr double kFrame = 1.0 / 64.0;

class TweenTest : public EngineFixture {
protected:
    // A fixed step makes game time advance by the same amount each frame, however long the frame
    // really takes; the exact time checks below rest on it.
    TweenTest() { GetEngine().FrameStep(kFrame); }

    // Hands out the transform alone. The scene object's own reference is dropped here, and the
    // tests go on using the transform, so that reference is not what keeps the object alive.
    Ref<Transform> NewTransform(const std::string& name = "T") {
        return Ref<Transform>(SceneObject::Create(name)->GetTransform());
    }
    // Runs frames until game time reaches seconds from now.
    void Run(double seconds) { StepFrames(int(std::lround(seconds / kFrame))); }
};

// The default tolerance leaves room for float rounding on the way; a tolerance of 0 asks for the
// exact value.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, ASequenceEndsAtItsTargetAtTheRightTimeAndCompletesOnce) {
    Ref<Transform> t = NewTransform();
    StepFrames(3);
    // The three frames put begin after the start of the game, so the completion time must count
    // from the making of the sequence and not from game start.
    const double begin = Time::Now();
    int completions = 0;
    double completedAt = -1;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(t, {1, 0, 0}, 0.5).SetEase(Ease::Linear))
        .AppendInterval(0.25)
        .Append(Tweens::LocalMove(t, {1, 2, 0}, 0.25).SetEase(Ease::Linear));
    s.OnComplete([&] {
        ++completions;
        completedAt = Time::Now();
    });
    // 0.5 for the first move, 0.25 for the wait and 0.25 for the second move.
    EXPECT_DOUBLE_EQ(s.Duration(), 1.0);

    Run(0.25);
    ExpectNear(t->LocalPosition(), {0.5f, 0, 0});  // half way through the first move
    Run(0.5);
    ExpectNear(t->LocalPosition(), {1, 0, 0});  // the wait, then the second move has just begun
    Run(0.125);
    ExpectNear(t->LocalPosition(), {1, 1, 0});
    // 0.875 s is 56 frames, so these 7 make 63 of the 64 in the sequence.
    StepFrames(7);  // one frame short of the end
    EXPECT_FALSE(s.IsComplete());
    EXPECT_EQ(completions, 0);
    StepFrames(1);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(completedAt, begin + 1.0);
    // No tolerance: the last frame must leave the target itself, not a sum that rounding has moved
    // off it.
    ExpectNear(t->LocalPosition(), {1, 2, 0}, 0);
    // Running on past the end shows that a finished sequence neither completes again nor stays in
    // the active count.
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, JoinAndInsertPlaceTweensOnTheTimeline) {
    Ref<Transform> a = NewTransform("A");
    Ref<Transform> b = NewTransform("B");
    std::vector<std::string> ends;
    Sequence s = Tweens::NewSequence();
    // Join places its tween at the start of the one appended before it, here 0. Insert takes a
    // time from the start of the sequence, so the scale runs from 0.75 to 1.0 and makes the
    // sequence longer than the 0.5 s of the appended move.
    s.Append(Tweens::LocalMoveX(a, 1, 0.5).SetEase(Ease::Linear).OnComplete([&] { ends.push_back("a.x"); }))
        .Join(Tweens::LocalMoveY(b, 2, 0.25).SetEase(Ease::Linear).OnComplete([&] { ends.push_back("b.y"); }))
        .Insert(0.75,
                Tweens::Scale(a, 3.0f, 0.25).SetEase(Ease::Linear).OnComplete([&] { ends.push_back("a.scale"); }));
    EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
    Run(0.125);
    EXPECT_NEAR(a->LocalPosition().x, 0.25f, 1e-5f);
    EXPECT_NEAR(b->LocalPosition().y, 1.0f, 1e-5f);  // joined: started with a
    // Now at 0.375 s: b's move ended at 0.25, while a's goes on until 0.5.
    Run(0.25);
    EXPECT_EQ(ends, (std::vector<std::string>{"b.y"}));
    Run(0.5);
    EXPECT_NEAR(a->LocalScale().x, 2.0f, 1e-5f);  // inserted at 0.75: half way at 0.875
    Run(0.125);
    EXPECT_EQ(ends, (std::vector<std::string>{"b.y", "a.x", "a.scale"}));
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenTest, StartValuesAreReadWhenATweenStarts) {
    Ref<Transform> t = NewTransform();
    Tween tween = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5);
    Run(0.25);
    t->LocalPosition({4, 0, 0});  // during the delay: the tween starts from here
    // The delay is just over at 0.5 s and the move stands at its start, so x is still 4. Half of
    // the move from 4 to 10 then gives 7.
    Run(0.25);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 4.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 7.0f);

    // In a sequence, the second move starts where the first one left the transform.
    Ref<Transform> u = NewTransform("U");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(u, 2, 0.25).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(u, {2, 4, 0}, 0.25).SetEase(Ease::Linear));
    // 0.375 s is the whole first move and half of the second: x is already at 2 and y is half way
    // from 0 to 4.
    Run(0.375);
    ExpectNear(u->LocalPosition(), {2, 2, 0});
}

TEST_F(TweenTest, LoopsRestartOrComeBack) {
    struct Case {
        int loops;
        LoopType type;
        // Seconds since the tween was made; one loop lasts 1 s.
        double at;
        float expected;
        bool complete;
    };
    // A restarting tween that completes stays at its end value and does not jump back to 0. For
    // the endless yoyo at 101.5, 101 loops are over, the one running goes backwards, and half way
    // back from 10 is 5.
    const Case cases[] = {
        {3, LoopType::Restart, 1.25, 2.5f, false},  // second loop, a quarter in
        {3, LoopType::Restart, 3.0, 10.0f, true},
        {2, LoopType::Yoyo, 1.25, 7.5f, false},  // on its way back
        {2, LoopType::Yoyo, 2.0, 0.0f, true},    // an even count of yoyo loops ends where it began
        {3, LoopType::Yoyo, 3.0, 10.0f, true},
        {-1, LoopType::Yoyo, 101.5, 5.0f, false},  // forever: never completes
        {-1, LoopType::Restart, 100.25, 2.5f, false},
        {0, LoopType::Restart, 1.0, 10.0f, true},  // 0 counts as once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + " loops at " + std::to_string(c.at));
        float value = 0;
        int completions = 0;
        // The getter gives a constant, so what the setter has written cannot shift the start
        // value.
        Tween tween = Tweens::To<float>([&] { return 0.0f; }, [&](float v) { value = v; }, 10.0f, 1.0)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        Run(c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(tween.IsComplete(), c.complete);
        EXPECT_EQ(completions, c.complete ? 1 : 0);
        // The lambdas hold references to this pass's locals, so an endless tween must be stopped
        // before they go out of scope.
        tween.Kill();
    }
}

TEST_F(TweenTest, AKilledTweenCallsNothingAndTouchesNothing) {
    Ref<Transform> t = NewTransform();
    int completions = 0;
    Tween tween = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.5);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    t->LocalPosition({-1, 0, 0});
    Run(1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, -1.0f);  // left where it was put, never written again
    EXPECT_EQ(completions, 0);
    tween.Kill(true);  // ended already: nothing happens
    EXPECT_EQ(completions, 0);

    // Killed inside a sequence: the sequence passes over it and still completes.
    Ref<Transform> u = NewTransform("U");
    int inner = 0;
    int outer = 0;
    Tween second = Tweens::LocalMoveY(u, 5, 0.5).OnComplete([&] { ++inner; });
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(u, 1, 0.5)).Append(second).OnComplete([&] { ++outer; });
    Run(0.25);
    // The second move has not begun yet but is found all the same. The count of 2 leaves out the
    // sequence around the moves.
    EXPECT_EQ(Tweens::Kill(*u), 2);  // both nested moves have u as their target
    // The sequence's time runs on over the gap: y was never written, the killed move's callback
    // stays silent, and the outer one is called once.
    Run(1);
    EXPECT_FLOAT_EQ(u->LocalPosition().y, 0.0f);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(outer, 1);
}

TEST_F(TweenTest, KillByTargetWithOrWithoutCompleting) {
    Ref<Transform> t = NewTransform();
    Ref<Transform> other = NewTransform("Other");
    std::vector<std::string> calls;
    Tweens::LocalMoveX(t, 4, 1).OnComplete([&] { calls.push_back("move"); });
    Tweens::Scale(t, 2.0f, 1).OnComplete([&] { calls.push_back("scale"); });
    Tweens::LocalMoveX(other, 4, 1).OnComplete([&] { calls.push_back("other"); });
    // Also has t as its target, so the kill below counts 3 tweens although only two callbacks are
    // called.
    Tween forever = Tweens::RotateBy(t, {0, 0, 90}, 1).SetLoops(-1);
    Run(0.25);
    // Completing writes the end values at once: x is 4 and the scale 2 after only a quarter of the
    // time.
    EXPECT_EQ(Tweens::Kill(*t, true), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "scale"}));  // in order of making
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 4.0f);
    ExpectNear(t->LocalScale(), {2, 2, 2});
    EXPECT_FALSE(forever.IsActive());  // a tween looping forever is stopped, not completed
    EXPECT_FALSE(forever.IsComplete());
    EXPECT_EQ(Tweens::Kill(*t), 0);
    // Only the move of the other transform is left.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(TweenTest, ATweenStopsWithItsTarget) {
    Ref<SceneObject> object = SceneObject::Create("Doomed");
    Ref<Transform> t(object->GetTransform());
    int completions = 0;
    int writes = 0;
    Tweens::LocalMoveX(t, 10, 1).OnComplete([&] { ++completions; });
    Ref<Transform> alive = NewTransform("Alive");
    // The getter and setter never touch t; naming it as the target is what ties this tween's life
    // to it.
    Tweens::To<float>(*t, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1).OnComplete([&] { ++completions; });
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(alive, 1, 0.25)).Append(Tweens::LocalMoveX(t, 1, 0.25));
    Run(0.125);
    const int writesBefore = writes;
    Destroy(object);
    StepFrames(1);  // destroyed at the end of this frame
    // Longer than any of these tweens lasts, so a callback still to come would have been made by
    // now.
    Run(2);
    EXPECT_FALSE(t);
    // Stopping with a destroyed target does not count as completing, neither for the move nor for
    // the float tween.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(writes, writesBefore + 1);  // the frame of the Destroy call still ran
    EXPECT_TRUE(s.IsComplete());          // the sequence went on with the move of the live object
    EXPECT_FLOAT_EQ(alive->LocalPosition().x, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNext) {
    float value = 0;
    StepFrames(1);
    const double begin = Time::Now();
    Tweens::To<float>([] { return 0.0f; }, [&](float v) { value = v; }, 1.0f, 4 * kFrame).SetEase(Ease::Linear);
    // Making the tween writes nothing; the first of its four frames then brings a quarter of the
    // way.
    EXPECT_FLOAT_EQ(value, 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_DOUBLE_EQ(Time::Now(), begin + kFrame);
    // Scaled time: at half speed the tween takes twice as many frames.
    Time::TimeScale(0.5);
    // Two frames at half speed are worth one full frame, so the value grows by 0.25 from 0.25.
    StepFrames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, RotationsAbsoluteAndAdded) {
    Ref<Transform> door = NewTransform("Door");
    Tweens::LocalRotate(door, {0, -90, 0}, 0.25).SetEase(Ease::Linear);
    Run(0.125);
    // Compares the angle between the two rotations, because different Euler angles, and a
    // quaternion and its negative, can stand for the same rotation.
    EXPECT_NEAR(Quaternion::Angle(door->LocalRotation(), Quaternion::Euler(0, -45, 0)), 0.0f, 0.05f);
    Run(0.125);
    EXPECT_NEAR(Quaternion::Angle(door->LocalRotation(), Quaternion::Euler(0, -90, 0)), 0.0f, 0.05f);

    // A whole turn added about the local z axis, forever: a quarter of the time is a quarter turn.
    Ref<Transform> pointer = NewTransform("Pointer");
    pointer->LocalEulerAngles({0, 0, 30});
    // The start and end rotations are the same here, so a blend between those two would stand
    // still. The angle itself has to be what the tween advances.
    Tween spin = Tweens::RotateBy(pointer, {0, 0, -360}, 1).SetEase(Ease::Linear).SetLoops(-1);
    Run(0.25);
    EXPECT_NEAR(Quaternion::Angle(pointer->LocalRotation(), Quaternion::Euler(0, 0, 30 - 90)), 0.0f, 0.05f);
    Run(0.5);
    EXPECT_NEAR(Quaternion::Angle(pointer->LocalRotation(), Quaternion::Euler(0, 0, 30 - 270)), 0.0f, 0.05f);
    // Two seconds in all, so two whole turns, which bring the pointer back to 30 degrees.
    Run(1.25);
    EXPECT_NEAR(Quaternion::Angle(pointer->LocalRotation(), Quaternion::Euler(0, 0, 30)), 0.0f, 0.05f);
    EXPECT_TRUE(spin.IsPlaying());

    // About the world axes under a turned parent.
    Ref<Transform> parent = NewTransform("Parent");
    parent->LocalEulerAngles({0, 0, 90});
    Ref<Transform> child(SceneObject::Create("Child", parent)->GetTransform());
    Tweens::RotateBy(child, {0, 90, 0}, 0.25, Space::World).SetEase(Ease::Linear);
    Run(0.25);
    // A turn about world axes is multiplied on the left of the child's first world rotation, which
    // is its parent's 90 degrees about z. On the right it would turn about the child's own axes.
    EXPECT_NEAR(Quaternion::Angle(child->Rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90)), 0.0f,
                0.05f);
}

TEST_F(TweenTest, GenericValuesColoursAndCurves) {
    int hp = 100;
    // The getter reads the variable the setter writes, so the start value must be read once: from
    // 100 a quarter of the way to 40 is 85. Reading it again each frame would bend the path.
    Tweens::To<int>([&] { return hp; }, [&](int v) { hp = v; }, 40, 1).SetEase(Ease::Linear);
    Vector2 anchored{0, 0};
    Ref<Transform> owner = NewTransform("Rect");
    // The owner is only the tween's target here; the value animated is the local variable.
    Tweens::To<Vector2>(
        *owner, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, {100, -50}, 1)
        .SetEase(Ease::Linear);
    Color color{1, 0, 0, 1};
    // Fade moves alpha alone; red is checked below to stay at 1.
    Tweens::Fade(*owner, [&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1).SetEase(Ease::Linear);
    float pulse = 1;
    EaseCurve breath({CurveKey{0, 0, -2, -2}, CurveKey{0.25f, -0.5f}, CurveKey{0.75f, 0.5f}, CurveKey{1, 0, -2, -2}});
    Tweens::To<float>([&] { return 1.0f; }, [&](float v) { pulse = v; }, 1.2f, 1).SetEase(breath);
    Run(0.25);
    EXPECT_EQ(hp, 85);
    EXPECT_FLOAT_EQ(anchored.x, 25.0f);
    EXPECT_FLOAT_EQ(anchored.y, -12.5f);
    EXPECT_FLOAT_EQ(color.a, 0.75f);
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_NEAR(pulse, 0.9f, 1e-5f);  // 1 + (1.2 - 1) * -0.5
    Run(0.75);
    EXPECT_EQ(hp, 40);
    EXPECT_FLOAT_EQ(color.a, 0.0f);
    // The curve ends at 0 and not at 1, so the tween ends at its start value instead of at 1.2.
    EXPECT_NEAR(pulse, 1.0f, 1e-5f);

    // Overshooting easings never push an int out of its range.
    int big = 0;
    // OutBack is above 1 half way, so the raw value lies beyond the largest int, and converting
    // such a floating-point value to int is undefined in C++. It has to be limited before the
    // conversion.
    Tweens::To<int>([] { return 0; }, [&](int v) { big = v; }, 2147483647, 1).SetEase(Ease::OutBack);
    Run(0.5);
    EXPECT_EQ(big, 2147483647);
}

TEST_F(TweenTest, PauseHoldsATween) {
    float value = 0;
    Tween tween = Tweens::To<float>([] { return 0.0f; }, [&](float v) { value = v; }, 1.0f, 1).SetEase(Ease::Linear);
    Run(0.25);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // Longer than the 0.75 s left, so a tween that went on running would have finished.
    Run(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    // Paused time does not count: exactly the remaining 0.75 s completes it.
    Run(0.75);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, CallbacksMayMakeReplaceAndKillTweens) {
    float value = 0;
    std::vector<std::string> calls;
    Tween first = Tweens::To<float>([] { return 0.0f; }, [&](float v) { value = v; }, 1.0f, 0.25);
    // Declared out here because the callback of the first tween assigns it and it has to outlive
    // that call.
    Tween second;
    first.OnComplete([&] {
        calls.push_back("first");
        // The callback replaces itself while it runs and still uses its captures on the next line,
        // so the tween must keep the old function alive until it returns.
        first.OnComplete([&] { calls.push_back("never"); });  // replaced while running: not called again
        second = Tweens::To<float>([] { return 5.0f; }, [&](float v) { value = v; }, 6.0f, 0.25).OnComplete([&] {
            calls.push_back("second");
        });
    });
    // An exception from a callback is logged and goes no further: this tween still counts as
    // complete, and the others go on.
    Tween failing = Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 0.25).OnComplete([] {
        throw std::runtime_error("callback failed");
    });
    Run(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "callback failed"));
    EXPECT_TRUE(failing.IsComplete());
    // The second tween was made inside the frame that ended the first, so its 0.25 s count from
    // that frame and end exactly here.
    Run(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(value, 6.0f);

    // A setter that throws stops its tween, logged once.
    int calls2 = 0;
    Tween broken = Tweens::To<float>([] { return 0.0f; },
                                     [&](float) {
                                         ++calls2;
                                         throw std::runtime_error("setter failed");
                                     },
                                     1.0f, 1);
    // 32 frames would mean 32 calls; the single one shows that the first throw ended the tween. It
    // is inactive afterwards.
    Run(0.5);
    EXPECT_EQ(calls2, 1);
    EXPECT_FALSE(broken.IsActive());
}

TEST_F(TweenTest, ANestedCallbackThatFinishesItsSequenceCompletesItOnce) {
    Ref<Transform> t = NewTransform();
    int completions = 0;
    Sequence s = Tweens::NewSequence();
    Tween first = Tweens::LocalMoveX(t, 1, 0.25).SetEase(Ease::Linear);
    // The kill arrives while the sequence is still advancing its nested tweens. Completing jumps
    // to the end, so the second move writes y = 2 at once instead of taking its 0.25 s.
    first.OnComplete([&] { s.Kill(true); });  // from inside the sequence's own frame
    s.Append(first).Append(Tweens::LocalMoveY(t, 2, 0.25).SetEase(Ease::Linear)).OnComplete([&] { ++completions; });
    Run(0.25);
    EXPECT_TRUE(s.IsComplete());
    // Once the callback returns, the interrupted advance must see that the sequence is over and
    // not complete it a second time.
    EXPECT_EQ(completions, 1);
    ExpectNear(t->LocalPosition(), {1, 2, 0});
    // Runs past the time the second move would have taken, to show that nothing goes on writing or
    // completing.
    Run(0.5);
    EXPECT_EQ(completions, 1);
    ExpectNear(t->LocalPosition(), {1, 2, 0});
}

TEST_F(TweenTest, BadRequestsThrow) {
    Ref<Transform> t = NewTransform();
    EXPECT_THROW(Tweens::LocalMoveX(t, 1, -1), InvalidArgument);
    // NaN is not less than 0, so a check for negative durations alone would let it pass.
    EXPECT_THROW(Tweens::LocalMoveX(t, 1, std::nan("")), InvalidArgument);
    EXPECT_THROW(Tweens::LocalMoveX(Ref<Transform>(), 1, 1), MissingObject);
    // A default-made handle stands for no tween, so both setting and asking throw.
    EXPECT_THROW(Tween().SetEase(Ease::Linear), MissingObject);
    EXPECT_THROW(Tween().IsComplete(), MissingObject);
    EXPECT_THROW(Tweens::LocalMoveX(t, 1, 1).SetLoops(-2), InvalidArgument);
    EXPECT_THROW(Tweens::LocalMoveX(t, 1, 1).SetDelay(-1), InvalidArgument);
    EXPECT_THROW(Tweens::To<float>(nullptr, [](float) {}, 1.0f, 1), InvalidArgument);

    Sequence s = Tweens::NewSequence();
    EXPECT_THROW(s.Append(Tween()), MissingObject);
    // An endless tween has no end, so nothing could be placed after it and the sequence would have
    // no duration.
    EXPECT_THROW(s.Append(Tweens::LocalMoveX(t, 1, 1).SetLoops(-1)), Usage);
    EXPECT_THROW(s.Append(s), Usage);
    EXPECT_THROW(s.AppendInterval(-1), InvalidArgument);
    Tween nested = Tweens::LocalMoveX(t, 1, 1);
    s.Append(nested);
    EXPECT_THROW(Tweens::NewSequence().Append(nested), Usage);  // in a sequence already
    // The sequence has laid out its timeline from the tween's length, so a change of loops would
    // no longer fit it.
    EXPECT_THROW(nested.SetLoops(2), Usage);
    Sequence outer = Tweens::NewSequence();
    outer.Append(s);
    EXPECT_THROW(s.Append(outer), Usage);      // would hold itself
    EXPECT_THROW(s.AppendInterval(1), Usage);  // its layout is fixed inside outer
    Tween started = Tweens::LocalMoveY(t, 1, 1);
    // One frame is enough to start both the single tween and outer.
    StepFrames(1);
    EXPECT_THROW(outer.Append(started), Usage);  // outer has started too
    // A fresh sequence, so that only the started tween can be the reason for the throw.
    EXPECT_THROW(Tweens::NewSequence().Append(started), Usage);
    // A delay comes before the start, and this tween is already past it.
    EXPECT_THROW(started.SetDelay(1), Usage);
}

}  // namespace
}  // namespace engine::testing
