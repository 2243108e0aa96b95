/*
 * Checks a holder with room for one tween, and the endless breath tween with its curve. A new
 * tween or Dispose kills the held one without its callback, while a normal completion frees the
 * holder before the tween's own callback runs. Tests step time with AdvanceSeconds and read from
 * the list of names which callbacks ran, and in what order.
 */
#include "tests/support/EngineFixture.h"
#include "framework/app/widgets/SingleTweener.h"
#include "framework/app/widgets/TweenLib.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::ElementsAre;

namespace {

class TweenHolderTest : public engine::testing::EngineFixture {
protected:
    engine::Ref<engine::Transform> Target() {
        return engine::Ref<engine::Transform>(engine::SceneObject::Create("T")->GetTransform());
    }
    // The callback keeps a reference to seen but a copy of name: the list has to outlive the
    // tween, while the parameter is gone once this returns.
    engine::Tween MoveX(const engine::Ref<engine::Transform>& t, float to, double seconds,
                        std::vector<std::string>& seen, std::string name) {
        engine::Tween tn = engine::Tweens::LocalMoveX(t, to, seconds);
        tn.OnComplete([&seen, name] { seen.push_back(name); });
        return tn;
    }
    std::vector<std::string> seen;
};

TEST_F(TweenHolderTest, ANewTweenStopsTheOldOneWhereItStandsAndDropsItsCallback) {
    SingleTweener holder;
    EXPECT_TRUE(holder.isFree());
    holder.Dispose();  // nothing held: nothing happens
    engine::Ref<engine::Transform> t = Target();
    engine::Tween first = MoveX(t, 10, 1, seen, "first");
    holder.tween(first);
    EXPECT_FALSE(holder.isFree());
    // Half of the first tween's second, so its target is caught between start and end.
    AdvanceSeconds(0.5);
    // Read rather than assumed, so the test doesn't depend on the easing in use.
    float stoppedAt = t->LocalPosition().x;
    // Moves a different target, so a later change of t could come from the first tween alone.
    engine::Tween second = MoveX(Target(), 5, 0.5, seen, "second");
    holder.tween(second);
    EXPECT_FALSE(first.IsActive());
    // Longer than the 0.5 seconds each tween had left, so a surviving first tween would have
    // reached 10 and written its name.
    AdvanceSeconds(1);
    EXPECT_EQ(t->LocalPosition().x, stoppedAt);
    EXPECT_THAT(seen, ElementsAre("second"));
    EXPECT_TRUE(holder.isFree());
}

TEST_F(TweenHolderTest, ACompletedTweenRunsItsOwnCallbackOnceWithTheHolderFree) {
    SingleTweener holder;
    engine::Tween tn = engine::Tweens::LocalMoveX(Target(), 1, 0.25);
    // Records the holder's state from inside the callback, where it must already be free if the
    // callback is to hand it another tween.
    tn.OnComplete([&] { seen.push_back(holder.isFree() ? "free" : "busy"); });
    holder.tween(tn);
    AdvanceSeconds(1);
    EXPECT_THAT(seen, ElementsAre("free"));
    holder.Dispose();  // completed already: left as it is
    EXPECT_TRUE(tn.IsComplete());
    EXPECT_THAT(seen, ElementsAre("free"));
}

TEST_F(TweenHolderTest, DisposeKillsTheHeldTweenWithoutItsCallback) {
    SingleTweener holder;
    engine::Tween tn = MoveX(Target(), 1, 1, seen, "done");
    holder.tween(tn);
    holder.Dispose();
    AdvanceSeconds(2);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(tn.IsActive());
    EXPECT_TRUE(holder.isFree());
}

TEST_F(TweenHolderTest, ACallbackThatHandsTheHolderANewTweenKeepsThatTweensCallback) {
    SingleTweener holder;
    engine::Ref<engine::Transform> t = Target();
    engine::Tween first = engine::Tweens::LocalMoveX(t, 1, 0.25);
    first.OnComplete([&] {
        seen.push_back("first");
        // Runs while the first tween is completing. A holder that emptied itself after this
        // callback would lose the chained tween it has just been given.
        holder.tween(MoveX(t, 2, 0.25, seen, "chained"));
    });
    holder.tween(first);
    // Passes the first tween's 0.25 seconds but not the end of the chained one. The second step
    // brings the total to 0.6, beyond the 0.55 by which the chained tween is done even if it
    // started as late as 0.3.
    AdvanceSeconds(0.3);
    EXPECT_FALSE(holder.isFree());
    AdvanceSeconds(0.3);
    EXPECT_THAT(seen, ElementsAre("first", "chained"));
    EXPECT_TRUE(holder.isFree());
}

TEST_F(TweenHolderTest, AHolderGoneBeforeItsTweenEndsLeavesNothingToCall) {
    engine::Tween tn = MoveX(Target(), 1, 0.25, seen, "done");
    {
        // Goes out of scope before any time has passed, so the tween is still unfinished when its
        // holder is destroyed.
        SingleTweener holder;
        holder.tween(tn);
    }
    AdvanceSeconds(1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TweenHolderTest, BreathPulsesAroundOneAndLoopsForever) {
    struct Case {
        float value;
        float quarter;
        float threeQuarters;
    };
    // The curve is -0.5 at a quarter and 0.5 at three quarters, scaled by value - 1 and added to
    // 1. For 1.2 that is 1 - 0.1 = 0.9 and 1 + 0.1 = 1.1; for 1.0 the scale stays flat.
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f}, Case{1.2f, 0.9f, 1.1f}}) {
        engine::Ref<engine::Transform> t = Target();
        // A scale other than one shows that Breath resets it at once, before any time passes.
        t->LocalScale({3, 3, 3});
        engine::Tween tn = TweenLib::Breath(t, c.value, 1);
        EXPECT_EQ(t->LocalScale(), engine::Vector3(1, 1, 1)) << "starts from one";
        // The steps 0.25 + 0.5 + 0.25 add up to one full period, so the second round samples the
        // same phases and proves the loop.
        for (int cycle = 0; cycle < 2; ++cycle) {
            AdvanceSeconds(0.25);
            EXPECT_NEAR(t->LocalScale().x, c.quarter, 0.02) << c.value << " cycle " << cycle;
            AdvanceSeconds(0.5);
            EXPECT_NEAR(t->LocalScale().y, c.threeQuarters, 0.02) << c.value << " cycle " << cycle;
            AdvanceSeconds(0.25);
        }
        EXPECT_TRUE(tn.IsActive()) << "never completes";
        // The loop has no end of its own, so it is stopped before the next case begins.
        tn.Kill();
    }
}

TEST_F(TweenHolderTest, TheBreathCurveLogsAsSourceThatBuildsItAgain) {
    // The logged keys are the ones behind the breath test: -0.5 at 0.25 and 0.5 at 0.75, with 0 at
    // both ends so that the loop joins up.
    TweenLib::LogAnimationCurve(TweenLib::BreathAC());
    // One entry, its line breaks escaped by the log.
    std::vector<std::string> info = log.Texts(engine::LogLevel::Info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0],
              "engine::EaseCurve ac;\\n"
              "ac.AddKey({0.0f, 0.0f, -2.0f, -2.0f, 0.33333334f, 0.33333334f, engine::WeightedMode::None, 0});\\n"
              "ac.AddKey({0.25f, -0.5f, 0.0f, 0.0f, 0.33333334f, 0.33333334f, engine::WeightedMode::None, 0});\\n"
              "ac.AddKey({0.75f, 0.5f, 0.0f, 0.0f, 0.33333334f, 0.33333334f, engine::WeightedMode::None, 0});\\n"
              "ac.AddKey({1.0f, 0.0f, -2.0f, -2.0f, 0.33333334f, 0.0f, engine::WeightedMode::None, 0});\\n"
              "return ac;");
}

}  // namespace
