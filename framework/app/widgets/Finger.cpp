/*
 * Sets absolute z angles on two parts. Each pose first disposes the one tween slot, so a tap still
 * running cannot turn the hand away from the new pose.
 */
#include "framework/app/widgets/Finger.h"

#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

void Finger::Pose(const engine::Ref<engine::Transform>& part, float z) {
    if (!part) throw engine::MissingObject("Finger: a part (head or hand) is none or destroyed");
    part->LocalEulerAngles({0, 0, z});
}

void Finger::Show() { Owner().SetActive(true); }

void Finger::Hide() {
    st.Dispose();
    Owner().SetActive(false);
}

void Finger::Stop() { st.Dispose(); }

void Finger::ShowPoint() {
    Stop();
    Pose(head, pointHeadZ);
    Pose(hand, pointHandZ);
}

void Finger::ShowPress() {
    Stop();
    Pose(head, tapFromHeadZ);
    Pose(hand, tapFromHandZ);
}

void Finger::ShowRelease() {
    Stop();
    Pose(head, tapFromHeadZ);
    Pose(hand, tapToZ);
}

void Finger::ShowTap() {
    // Resetting the hand first keeps repeated calls from adding up: with tapFromHandZ 10 and
    // tapToZ 20 it swings between 10 and 30.
    ShowPress();
    engine::Tween tap = engine::Tweens::RotateBy(hand, {0, 0, tapToZ}, tapTime, engine::Space::Self);
    tap.SetLoops(-1, engine::LoopType::Yoyo);
    st.tween(tap);
}
