/*
 * Drives a pointing finger through its poses and its repeating tap, reading the local z angles of
 * its two parts, and checks a helper that temporarily gives an object its own canvas. The tap
 * tests advance time in fixed frames so that whole strokes land on known angles.
 */
#include "framework/app/widgets/Finger.h"

#include "tests/support/EngineFixture.h"
#include "framework/app/widgets/GuideHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using engine::Ref;

class FingerTest : public engine::testing::EngineFixture {
protected:
    FingerTest() {
        Ref<engine::SceneObject> o = engine::SceneObject::CreateWith<engine::RectTransform>("finger");
        auto part = [&](const char* name) {
            return Ref<engine::Transform>(
                engine::SceneObject::CreateWith<engine::RectTransform>(name, Ref<engine::Transform>(o->GetTransform()))
                    ->GetTransform());
        };
        finger = o->AddComponent<Finger>();
        finger->head = part("head");
        finger->hand = part("hand");
        finger->pointHeadZ = 5;
        // The angles differ between poses so that a check can tell which pose is in force.
        finger->pointHandZ = 6;
        finger->tapFromHeadZ = 15;
        finger->tapFromHandZ = 10;
        // Used in two ways: ShowRelease puts the hand at 30 itself, while the tap swings by 30
        // from the pressed 10 and so ends at 40.
        finger->tapToZ = 30;
        finger->tapTime = 0.5f;
    }
    float HandZ() const { return finger->hand->LocalEulerAngles().z; }
    float HeadZ() const { return finger->head->LocalEulerAngles().z; }

    Ref<Finger> finger;
};

TEST_F(FingerTest, PosesSetTheAnglesAbsolutely) {
    finger->ShowPoint();
    EXPECT_NEAR(HeadZ(), 5, 1e-3f);
    EXPECT_NEAR(HandZ(), 6, 1e-3f);
    // Called on top of the previous pose to show that nothing adds up: the head goes to 15, not 5
    // + 15 = 20.
    finger->ShowPress();
    EXPECT_NEAR(HeadZ(), 15, 1e-3f);
    EXPECT_NEAR(HandZ(), 10, 1e-3f);
    finger->ShowRelease();
    EXPECT_NEAR(HandZ(), 30, 1e-3f);
}

TEST_F(FingerTest, TapSwingsFromThePressedPoseAndBackForever) {
    // Moves the hand to 30 first, so finding it at 10 proves that ShowTap resets it.
    finger->ShowRelease();
    finger->ShowTap();
    EXPECT_NEAR(HandZ(), 10, 1e-3f);  // pressed pose first
    for (int stroke = 0; stroke < 3; ++stroke) {
        // Ten frames of 0.05 s make 0.5 s, one tapTime: strokes 0 and 2 end at 40, stroke 1 back
        // at 10.
        StepFrames(10, 0.05);
        EXPECT_NEAR(HandZ(), stroke % 2 == 0 ? 40 : 10, 0.5f) << stroke;
    }
    // Half a stroke on the way back from 40; the wide bounds leave the easing curve open.
    StepFrames(5, 0.05);
    float reached = HandZ();
    EXPECT_GT(reached, 12);
    EXPECT_LT(reached, 38);
    finger->Hide();  // stops where it stands
    EXPECT_FALSE(finger->Owner().ActiveSelf());
    StepFrames(5, 0.05);
    EXPECT_NEAR(HandZ(), reached, 1e-3f);
}

TEST_F(FingerTest, ASecondTapRestartsFromThePressedPose) {
    finger->ShowTap();
    StepFrames(4, 0.05);
    finger->ShowTap();
    EXPECT_NEAR(HandZ(), 10, 1e-3f);
    // A full stroke counted from the second call, not from the first.
    StepFrames(10, 0.05);
    EXPECT_NEAR(HandZ(), 40, 0.5f);
}

TEST_F(FingerTest, GuideHelperLiftsAndClears) {
    Ref<engine::SceneObject> target = engine::SceneObject::CreateWith<engine::RectTransform>("target");
    target->SetActive(false);
    GuideHelper helper;
    helper.baseOdrer = 200;
    helper.AddCanvas(*target, 5);
    EXPECT_FALSE(target->ActiveSelf());
    // Two entries for one object, in line with the Canvas and the GraphicRaycaster found on it
    // below.
    ASSERT_EQ(helper.tempCvss.size(), 2u);
    Ref<engine::Canvas> canvas = target->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->overrideSorting);
    // Base order 200 plus the given 5.
    EXPECT_EQ(canvas->sortingOrder, 205);
    EXPECT_TRUE(target->GetComponent<engine::GraphicRaycaster>());
    helper.ClearAllCanvas();
    EXPECT_TRUE(helper.tempCvss.empty());
    // The list empties at once, but the components are only expected to be gone after a frame.
    StepFrames(1);
    EXPECT_FALSE(target->GetComponent<engine::Canvas>());
    EXPECT_FALSE(target->GetComponent<engine::GraphicRaycaster>());
    helper.ClearAllCanvas();  // empty: nothing
}

}  // namespace
