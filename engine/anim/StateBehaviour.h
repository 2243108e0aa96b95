#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine {

class Animator;

// Where a state stands, as state behaviours and Animator::CurrentState see it.
struct AnimatorStateInfo {
    std::string name;
    int layer = 0;
    float length = 0;          // seconds of one play of its motion
    float normalizedTime = 0;  // time in the state in lengths: 0 on entry, 1 after one length, and on
};

// A behaviour of one animator state: the animator calls it as its state is entered, updated each frame, left, and
// after each update for root motion (OnStateMove). Derive from it and register the class in the ClassRegistry, so
// that controllers name it; every state of every animator gets an instance of its own.
// A handler that throws is logged and the animator goes on.
class StateBehaviour : public Object {
public:
    ~StateBehaviour() override = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateMove(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
};

}  // namespace engine
