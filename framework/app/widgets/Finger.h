#pragma once

#include "framework/app/widgets/SingleTweener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

// The tutorial's pointing hand: a head and a hand turned about their z axes, three fixed poses and an endless tap.
// Angles are local Euler degrees; the poses set them, the tap adds to the pressed pose.
class Finger : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> hand;
    float pointHeadZ = 0;
    float pointHandZ = 0;
    float tapFromHeadZ = 0;
    float tapFromHandZ = 0;
    float tapToZ = 0;      // the hand's turn for a tap
    float tapTime = 0.5f;  // seconds of one stroke

    void Show();
    void Hide();  // stops the tap first
    void Stop();  // the parts stay where they are
    void ShowPoint();
    void ShowPress();
    void ShowRelease();
    // The pressed pose, then the hand swinging by tapToZ and back, each stroke tapTime, until stopped.
    void ShowTap();

    BOOST_DESCRIBE_CLASS(Finger, (engine::Behaviour),
                         (head, hand, pointHeadZ, pointHandZ, tapFromHeadZ, tapFromHandZ, tapToZ, tapTime), (), ())

private:
    static void Pose(const engine::Ref<engine::Transform>& part, float z);

    SingleTweener st;
};

ENGINE_TYPE_NAME(Finger, "Finger")
