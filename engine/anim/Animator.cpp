/*
 * Turns the controller's records into runtime tables of parameters, layers, states and
 * transitions, and steps each layer's state machine once per LateUpdate. Build resolves names to
 * vector indexes, so the frame step follows indexes instead of searching by name. The parameter,
 * layer and state methods go through EnsureBuilt first, so they also work before Awake. Play and
 * the frame step both change state through Switch, which calls the behaviours through Notify. All
 * layers share one parameter list, and handlers may call back into the animator while it is
 * stepping.
 */
#include "engine/anim/Animator.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Enum.h"

#include <algorithm>
#include <cmath>
#include <exception>

// Sections:
//   building     the controller's records to states, transitions and behaviours, with its bad content left out
//   parameters
//   layers
//   states       Play and what is current
//   evaluation   the frame's step: time, transitions, the behaviours' handlers

namespace engine {
namespace {

bool IsNumeric(AnimatorParameterType type) {
    return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
}

// Whether mode may test a parameter of type.
bool Fits(AnimatorConditionMode mode, AnimatorParameterType type) {
    // Equality is for ints only, because Holds compares against the threshold rounded to a whole
    // number.
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: return IsNumeric(type);
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return type == AnimatorParameterType::Int;
    }
    // Reached only by a mode outside the enumerators; refusing it makes BuildTransitions drop the
    // transition.
    return false;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// ==== building ====

void Animator::Controller(AnimatorController value) {
    // Build destroys every state behaviour, including the one whose handler would be making this
    // call, so the check comes before anything is changed.
    if (notifying_ > 0) throw Usage("anim: the controller can not be replaced from a state behaviour");
    controller = std::move(value);
    Build();
}

// Does nothing when an earlier call has already built the tables, so parameter values set before
// waking are kept.
void Animator::Awake() { EnsureBuilt(); }

// The order matters: parameters come first because transition conditions are resolved to parameter
// indexes, and a layer's states come before its transitions because targets are resolved to state
// indexes. Bad records are logged and skipped one by one, so the rest of the controller still
// plays.
void Animator::Build() {
    built_ = true;
    parameters_.clear();
    layers_.clear();
    const std::string& name = controller.name;
    for (const AnimatorParameter& p : controller.parameters) {
        if (std::any_of(parameters_.begin(), parameters_.end(), [&](const Parameter& q) { return q.name == p.name; })) {
            Log::Error("anim: controller [{}] declares parameter [{}] twice, keeping the first", name, p.name);
            continue;
        }
        // A trigger starts unset even if its record has defaultBool true.
        parameters_.push_back(
            {p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool && p.type == AnimatorParameterType::Bool});
    }
    for (const AnimatorLayer& l : controller.layers) {
        Layer layer;
        layer.name = l.name;
        layer.weight = Mathf::Clamp01(l.defaultWeight);
        for (const AnimatorState& s : l.states) {
            if (FindState(layer, s.name) >= 0) {
                Log::Error("anim: controller [{}] layer [{}] has two states [{}], keeping the first", name, l.name,
                           s.name);
                continue;
            }
            State state{s.name, s.length, s.speed, {}, {}};
            for (const std::string& type : s.behaviours) {
                const ClassEntry* entry = ClassRegistry::Global().Find(type);
                // An unknown name, an abstract class and a class that is not a StateBehaviour all
                // end as a null behaviour, so the one check below covers them.
                std::unique_ptr<Object> made = entry != nullptr && !entry->Abstract() ? entry->Create() : nullptr;
                auto* behaviour = dynamic_cast<StateBehaviour*>(made.get());
                if (behaviour == nullptr) {
                    Log::Error(
                        "anim: controller [{}] state [{}]: [{}] is not a registered state behaviour class, "
                        "leaving it out",
                        name, s.name, type);
                    continue;
                }
                // Ownership passes from the Object pointer to the state's StateBehaviour pointer.
                // On the failure path above, made still owns the object and destroys it.
                made.release();
                state.behaviours.emplace_back(behaviour);
            }
            layer.states.push_back(std::move(state));
        }
        // Transitions name states of their own layer, so they are built once all the layer's states are there.
        std::size_t kept = 0;
        for (const AnimatorState& s : l.states) {
            // Both lists are walked in step, and kept moves on only at a match. With records A, A,
            // B the kept states are A, B: the second A is compared with B at index 1 and passed
            // over, then B matches.
            if (kept >= layer.states.size() || layer.states[kept].name != s.name) continue;  // a dropped twin
            layer.states[kept].transitions = BuildTransitions(s.transitions, layer, s.name);
            ++kept;
        }
        layer.anyState = BuildTransitions(l.anyStateTransitions, layer, "any state");
        if (!layer.states.empty()) {
            // An empty default name takes the first state without a search; a name that is not
            // found gives -1 and is put back to 0 below. After this only a layer without states
            // has current at -1, which LateUpdate and Info rely on.
            layer.current = l.defaultState.empty() ? 0 : FindState(layer, l.defaultState);
            if (layer.current < 0) {
                Log::Error("anim: controller [{}] layer [{}]: no default state [{}], starting in [{}]", name, l.name,
                           l.defaultState, layer.states.front().name);
                layer.current = 0;
            }
        }
        layers_.push_back(std::move(layer));
    }
}

// Needs parameters_ and the layer's states complete, since the indexes it stores stay in use until
// the next Build. For example, with states Idle, Walk and IsMove as the first parameter, "to Walk
// if IsMove" becomes to = 1 with a condition on parameter 0. The order of the records is kept, as
// it decides which transition wins.
std::vector<Animator::Transition> Animator::BuildTransitions(const std::vector<AnimatorTransition>& from,
                                                             const Layer& layer, std::string_view where) const {
    std::vector<Transition> out;
    for (const AnimatorTransition& t : from) {
        int to = FindState(layer, t.to);
        if (to < 0) {
            Log::Error("anim: controller [{}] layer [{}] [{}]: no state [{}] to go to, leaving the transition out",
                       controller.name, layer.name, where, t.to);
            continue;
        }
        Transition built{to, {}, t.hasExitTime, t.exitTime};
        bool good = true;
        for (const AnimatorCondition& c : t.conditions) {
            auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                   [&](const Parameter& p) { return p.name == c.parameter; });
            if (it == parameters_.end() || !Fits(c.mode, it->type)) {
                Log::Error(
                    "anim: controller [{}] layer [{}] [{}] -> [{}]: condition [{}] on [{}] can not be tested, "
                    "leaving the transition out",
                    controller.name, layer.name, where, t.to, EnumName(c.mode), c.parameter);
                // One bad condition drops the whole transition; leaving out just the condition
                // would let the transition be taken more easily than its record says.
                good = false;
                break;
            }
            built.conditions.push_back({c.mode, int(it - parameters_.begin()), c.threshold});
        }
        if (good) out.push_back(std::move(built));
    }
    return out;
}

// ==== parameters ====

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type, bool numeric) {
    // The const overload does the search; this object is not const, so the cast only gives back
    // the write access the caller already had.
    return const_cast<Parameter*>(std::as_const(*this).FindParameter(name, type, numeric));
}

const Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                                   bool numeric) const {
    auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
    if (it == parameters_.end()) {
        Log::Warning("anim: [{}] has no parameter [{}]", controller.name, name);
        // Null tells the setters to write nothing and the getters to return their zero or false
        // default.
        return nullptr;
    }
    if (it->type != type && !(numeric && IsNumeric(it->type))) {
        Log::Warning("anim: parameter [{}] of [{}] is a {}, not a {}", name, controller.name, EnumName(it->type),
                     EnumName(type));
        return nullptr;
    }
    return &*it;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Must come before the write: a Build running later would clear the list and lose the value.
    EnsureBuilt();
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    EnsureBuilt();
    const Parameter* p = FindParameter(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    EnsureBuilt();
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    EnsureBuilt();
    const Parameter* p = FindParameter(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    EnsureBuilt();
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    EnsureBuilt();
    const Parameter* p = FindParameter(name, AnimatorParameterType::Bool);
    return p && p->b;
}
void Animator::SetTrigger(std::string_view name) {
    EnsureBuilt();
    // Triggers share the field b with bools; the type check in FindParameter keeps SetBool from
    // writing a trigger and SetTrigger from writing a bool.
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    EnsureBuilt();
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) p->b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
    EnsureBuilt();
    const Parameter* p = FindParameter(name, AnimatorParameterType::Trigger);
    return p && p->b;
}

// ==== layers ====

int Animator::LayerCount() const {
    EnsureBuilt();
    return int(layers_.size());
}

int Animator::GetLayerIndex(std::string_view name) const {
    EnsureBuilt();
    // Build does not reject layers of the same name, so the first one wins.
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return int(i);
    return -1;
}

// Expects the tables to be built already, as it checks against layers_. Negative indexes are
// refused too, so Play handles its -1 before calling this. The pointer is good until the next
// Build.
const Animator::Layer* Animator::LayerAt(int layer, const char* operation) const {
    if (layer < 0 || layer >= int(layers_.size())) {
        Log::Warning("anim: {} of layer [{}], which [{}] does not have", operation, layer, controller.name);
        return nullptr;
    }
    return &layers_[std::size_t(layer)];
}

float Animator::GetLayerWeight(int layer) const {
    EnsureBuilt();
    const Layer* l = LayerAt(layer, "the weight");
    return l ? l->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureBuilt();
    // LayerAt gives a const pointer, so it serves here as the range check and the write indexes
    // the layer again.
    if (LayerAt(layer, "setting the weight") == nullptr) return;
    // NaN fails the clamp's comparisons: keep the weight a number.
    layers_[std::size_t(layer)].weight = std::isnan(weight) ? 0.0f : Mathf::Clamp01(weight);
}

// ==== states ====

int Animator::FindState(const Layer& layer, std::string_view name) const {
    // The index returned is the form that Layer::current and Transition::to hold; -1 means no such
    // state.
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return int(i);
    return -1;
}

// The caller must have checked layerIndex. The result is a copy, so it keeps describing the same
// moment if the state changes later.
AnimatorStateInfo Animator::Info(int layerIndex) const {
    const Layer& layer = layers_[std::size_t(layerIndex)];
    AnimatorStateInfo info;
    info.layer = layerIndex;
    if (layer.current < 0) return info;
    const State& state = layer.states[std::size_t(layer.current)];
    info.name = state.name;
    info.length = state.length;
    // Time is not wrapped at the end of the motion: 5 seconds in a state of length 2 gives 2.5. A
    // length of zero or less can not be divided by and counts as one full play, as in Holds.
    info.normalizedTime = state.length > 0 ? float(layer.time / state.length) : 1.0f;
    return info;
}

// Before the first evaluation this already names the default state, although its OnStateEnter has
// not run yet.
AnimatorStateInfo Animator::CurrentState(int layer) const {
    EnsureBuilt();
    if (LayerAt(layer, "the state") == nullptr) {
        AnimatorStateInfo none;
        none.layer = layer;
        return none;
    }
    return Info(layer);
}

bool Animator::IsInState(int layer, std::string_view stateName) const {
    AnimatorStateInfo info = CurrentState(layer);
    // Without the empty check, asking for an empty name on a layer without states would answer
    // true.
    return !info.name.empty() && info.name == stateName;
}

void Animator::Play(std::string_view stateName, int layer, std::optional<float> normalizedTime) {
    EnsureBuilt();
    int layerIndex = layer;
    int state = -1;
    if (layer == -1) {
        // The loop stops as soon as state is found, so layerIndex is then the layer that has it.
        for (std::size_t i = 0; i < layers_.size() && state < 0; ++i) {
            state = FindState(layers_[i], stateName);
            layerIndex = int(i);
        }
    } else if (LayerAt(layer, "playing a state") != nullptr) {
        state = FindState(layers_[std::size_t(layer)], stateName);
    } else {
        return;
    }
    if (state < 0) {
        Log::Warning("anim: [{}] has no state [{}] to play", controller.name, stateName);
        return;
    }
    Layer& l = layers_[std::size_t(layerIndex)];
    // The default state is current before it has been entered, so playing it then still goes
    // through Switch and calls OnStateEnter. A given time skips this return and restarts even the
    // current state.
    if (!normalizedTime && l.entered && l.current == state) return;
    const float at = normalizedTime && std::isfinite(*normalizedTime) ? *normalizedTime : 0.0f;
    // Switch takes seconds: 0.25 in a state of length 2 starts at 0.5. A NaN or infinite time has
    // become 0 above, which keeps it out of layer.time.
    Switch(layerIndex, state, double(at) * l.states[std::size_t(state)].length);
}

// Finds the state for AddStateBehaviour. A behaviour added to a state that is already entered
// misses that OnStateEnter, unless it is added from a handler of the phase being notified, whose
// loop still reaches it.
Animator::State* Animator::AddableState(int layer, std::string_view stateName) {
    EnsureBuilt();
    if (LayerAt(layer, "adding a state behaviour") == nullptr) return nullptr;
    Layer& l = layers_[std::size_t(layer)];
    int state = FindState(l, stateName);
    if (state < 0) {
        Log::Warning("anim: [{}] layer [{}] has no state [{}] for a behaviour", controller.name, layer, stateName);
        return nullptr;
    }
    return &l.states[std::size_t(state)];
}

// ==== evaluation ====

bool Animator::Holds(const Transition& transition, const Layer& layer) const {
    // With nothing to test, the code below would fall through to true and the transition would be
    // taken at once.
    if (transition.conditions.empty() && !transition.hasExitTime) return false;
    if (transition.hasExitTime) {
        const State& state = layer.states[std::size_t(layer.current)];
        const double normalized = state.length > 0 ? layer.time / state.length : 1.0;
        // The small tolerance lets a time that falls just short through rounding count as reached.
        // With length 2 and exitTime 0.75 this passes from 1.5 seconds on, and stays passed since
        // time is not wrapped.
        if (normalized + 1e-9 < transition.exitTime) return false;
    }
    for (const Condition& c : transition.conditions) {
        const Parameter& p = parameters_[std::size_t(c.parameter)];
        // Read for every type but used only by the numeric modes; Fits has made sure that If and
        // IfNot test only bools and triggers.
        const double value = p.type == AnimatorParameterType::Float ? double(p.f) : double(p.i);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = p.b; break;
            case AnimatorConditionMode::IfNot: holds = !p.b; break;
            case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
            case AnimatorConditionMode::Less: holds = value < c.threshold; break;
            // A threshold of 2.6 rounds to 3, so the condition holds for the int 3 only.
            case AnimatorConditionMode::Equals: holds = value == std::round(double(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: holds = value != std::round(double(c.threshold)); break;
        }
        if (!holds) return false;
    }
    return true;
}

// Exit is sent while current still names the old state, so its behaviours are called with its
// final time; Enter is sent once the new state and time are in place. A layer that has not entered
// any state yet gets no Exit.
void Animator::Switch(int layerIndex, int state, double time) {
    if (layers_[std::size_t(layerIndex)].entered) Notify(layerIndex, Phase::Exit);
    Layer& layer = layers_[std::size_t(layerIndex)];
    layer.current = state;
    layer.time = time;
    layer.entered = true;
    Notify(layerIndex, Phase::Enter);
}

// The state index and info are taken once, so if a handler calls Play, the remaining behaviours of
// this state still get this phase with the same info.
void Animator::Notify(int layerIndex, Phase phase) {
    const int stateIndex = layers_[std::size_t(layerIndex)].current;
    if (stateIndex < 0) return;
    const AnimatorStateInfo info = Info(layerIndex);
    ++notifying_;
    // By index: a handler may add behaviours to this state; none can remove one (see Controller).
    for (std::size_t i = 0; i < layers_[std::size_t(layerIndex)].states[std::size_t(stateIndex)].behaviours.size();
         ++i) {
        // The reference is to the behaviour itself, not to its slot, so it stays good if the
        // handler adds behaviours and the vector reallocates.
        StateBehaviour& b = *layers_[std::size_t(layerIndex)].states[std::size_t(stateIndex)].behaviours[i];
        try {
            switch (phase) {
                case Phase::Enter: b.OnStateEnter(*this, info, layerIndex); break;
                case Phase::Update: b.OnStateUpdate(*this, info, layerIndex); break;
                case Phase::Move: b.OnStateMove(*this, info, layerIndex); break;
                case Phase::Exit: b.OnStateExit(*this, info, layerIndex); break;
            }
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    --notifying_;
}

void Animator::LateUpdate() {
    EnsureBuilt();
    const double dt = Time::DeltaTime() * double(speed);
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const int index = int(li);
        if (layers_[li].current < 0) continue;
        // A Play before this point has already set entered, and then the default state is not
        // entered here. Time is added after entry, so OnStateEnter sees the state at time 0.
        if (!layers_[li].entered) Switch(index, layers_[li].current, 0);
        {
            Layer& layer = layers_[li];
            layer.time += dt * double(layer.states[std::size_t(layer.current)].speed);
        }
        // The first transition that holds, any-state ones first (never back into the state it is in).
        const Layer& layer = layers_[li];
        const Transition* taken = nullptr;
        // Without the check on t.to, an any-state transition whose conditions stay true would
        // restart its own target every frame. A state's own transitions, tried below, may lead
        // back to itself.
        for (const Transition& t : layer.anyState)
            if (t.to != layer.current && Holds(t, layer)) {
                taken = &t;
                break;
            }
        if (taken == nullptr)
            for (const Transition& t : layer.states[std::size_t(layer.current)].transitions)
                if (Holds(t, layer)) {
                    taken = &t;
                    break;
                }
        if (taken != nullptr) {
            const int to = taken->to;
            // Triggers are cleared before Switch, so one that an exit or enter handler sets again
            // survives. As parameters are shared, a trigger consumed here is no longer set for
            // later layers in this frame.
            for (const Condition& c : taken->conditions)
                if (Parameter& p = parameters_[std::size_t(c.parameter)]; p.type == AnimatorParameterType::Trigger)
                    p.b = false;
            Switch(index, to, 0);
        }
        // At most one transition is taken per layer and frame. Notify reads the current state anew
        // each time, so if OnStateUpdate calls Play, OnStateMove goes to the new state's
        // behaviours.
        Notify(index, Phase::Update);
        Notify(index, Phase::Move);
    }
}

}  // namespace engine
