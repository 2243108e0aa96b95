#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Plays an AnimatorController's state machines: parameters (float, int, bool, trigger), layers with weights, one
// current state per layer, transitions taken on conditions, and state behaviours called on enter, update, move and
// exit. Headless it keeps all of this; drawing the motions is the renderer's business.
// - Evaluates once a frame in the late-update phase, so parameters set by update callbacks count in the same frame:
//   per layer, the state's time advances by the frame's scaled time times speed and the state's speed; then the
//   first transition that holds is taken (any-state transitions first, none back to the state it is in), the
//   triggers it tested are consumed, the old state's behaviours get OnStateExit and the new one's OnStateEnter; then
//   the current state's behaviours get OnStateUpdate and OnStateMove. A layer enters its default state (with
//   OnStateEnter) in its first evaluation.
// - Unknown parameters, parameters of another type, unknown states and layer indexes outside the controller are
//   bad content: a warning, and nothing changes (getters give the type's default), as on the engine the game was
//   designed on.
// - The controller is the described field `controller` (templates give it inline); the states are built from it
//   when the animator wakes or Controller(c) replaces it. Writing the field directly afterwards changes nothing.
// - Keeps its state while disabled; a disabled animator does not evaluate.
class Animator : public Behaviour {
public:
    AnimatorController controller;
    float speed = 1;

    Animator();
    ~Animator() override;

    // --- controller ---
    // Replaces the controller: parameters take their defaults, layers their default weights and states (entered at
    // the next evaluation, without OnStateExit for the old ones). Usage from inside a state behaviour's handler.
    void Controller(AnimatorController value);

    // --- parameters ---
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // --- layers ---
    int LayerCount() const;
    // -1 when there is no layer of that name.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);

    // --- states ---
    // Makes stateName the current state of layer (-1: the first layer that has it) now, with OnStateExit and
    // OnStateEnter. normalizedTime: where to start (0 = the beginning); none: a state that is current already
    // goes on undisturbed, any other starts from its beginning.
    void Play(std::string_view stateName, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    // The current state of layer; an empty name when the layer has no states (or the index is outside).
    AnimatorStateInfo CurrentState(int layer) const;
    bool IsInState(int layer, std::string_view stateName) const;

    // --- state behaviours ---
    // Adds a behaviour made in code to a state (beside those the controller names); none, with a warning, when
    // the state is unknown. It lives until the controller is replaced or the animator goes.
    template <class T>
    Ref<T> AddStateBehaviour(int layer, std::string_view stateName);

    BOOST_DESCRIBE_CLASS(Animator, (Behaviour), (controller, speed), (), ())

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Condition {
        AnimatorConditionMode mode;
        int parameter;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
    };
    struct State {
        std::string name;
        float length;
        float speed;
        std::vector<Transition> transitions;
        std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    };
    struct Layer {
        std::string name;
        float weight = 1;
        std::vector<State> states;
        std::vector<Transition> anyState;
        int current = -1;  // -1 when the layer has no states
        double time = 0;   // seconds in the current state, at its speed
        bool entered = false;
    };
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    enum class Phase { Enter, Update, Move, Exit };

    void Build();
    // NOTE: const, so that getters called before the animator wakes see the controller's states and defaults; the
    // states are a cache of the controller, and components are never const objects.
    void EnsureBuilt() const {
        if (!built_) const_cast<Animator*>(this)->Build();
    }
    std::vector<Transition> BuildTransitions(const std::vector<AnimatorTransition>& from, const Layer& layer,
                                             std::string_view where) const;
    Parameter* FindParameter(std::string_view name, AnimatorParameterType type, bool numeric = false);
    const Parameter* FindParameter(std::string_view name, AnimatorParameterType type, bool numeric = false) const;
    int FindState(const Layer& layer, std::string_view name) const;
    const Layer* LayerAt(int layer, const char* operation) const;
    bool Holds(const Transition& transition, const Layer& layer) const;
    void Switch(int layerIndex, int state, double time);
    void Notify(int layerIndex, Phase phase);
    AnimatorStateInfo Info(int layerIndex) const;
    State* AddableState(int layer, std::string_view stateName);

    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    bool built_ = false;
    int notifying_ = 0;  // depth of state behaviour handlers running
};

// ==== templates ====

template <class T>
Ref<T> Animator::AddStateBehaviour(int layer, std::string_view stateName) {
    static_assert(std::is_base_of_v<StateBehaviour, T>, "AddStateBehaviour takes a StateBehaviour type");
    State* state = AddableState(layer, stateName);
    if (state == nullptr) return {};
    auto behaviour = std::make_unique<T>();
    T* added = behaviour.get();
    state->behaviours.push_back(std::move(behaviour));
    return Ref<T>(added);
}

}  // namespace engine
