#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };
BOOST_DESCRIBE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

// How a condition tests its parameter: If / IfNot for bools and triggers (a trigger is true while set), Greater and
// Less for floats and ints, Equals and NotEqual for ints.
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
BOOST_DESCRIBE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};
BOOST_DESCRIBE_STRUCT(AnimatorParameter, (), (name, type, defaultFloat, defaultInt, defaultBool))

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;  // for Greater, Less, Equals and NotEqual (ints compare with it rounded)
};
BOOST_DESCRIBE_STRUCT(AnimatorCondition, (), (mode, parameter, threshold))

// A move to state `to` taken when every condition holds (and, with hasExitTime, once the state has run exitTime of
// its length). A transition with neither conditions nor exit time is never taken.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the state (1 = one length)
};
BOOST_DESCRIBE_STRUCT(AnimatorTransition, (), (to, conditions, hasExitTime, exitTime))

// A named state: the length of its motion in seconds, its playback speed, and its behaviours by registered class
// name (classes derived from StateBehaviour).
struct AnimatorState {
    std::string name;
    float length = 1;
    float speed = 1;
    std::vector<std::string> behaviours;
    std::vector<AnimatorTransition> transitions;  // tried in order
};
BOOST_DESCRIBE_STRUCT(AnimatorState, (), (name, length, speed, behaviours, transitions))

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's, from any state
};
BOOST_DESCRIBE_STRUCT(AnimatorLayer, (), (name, defaultWeight, defaultState, states, anyStateTransitions))

// What an Animator plays: its parameters and its layers of states and transitions. Written as JSON in the field
// form of these records (a template gives it inline as the Animator's "controller" field):
//     {"parameters": [{"name": "IsMove", "type": "Bool"}, {"name": "Attake", "type": "Trigger"}],
//      "layers": [{"name": "Base", "defaultState": "Idle",
//                  "states": [{"name": "Idle", "transitions": [{"to": "Walk",
//                                  "conditions": [{"mode": "If", "parameter": "IsMove"}]}]},
//                             {"name": "Walk", "length": 0.8}]}]}
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // The controller in text, read by the JSON walker (missing keys keep their defaults); none, with an error in
    // the log, when the text is not JSON.
    static std::optional<AnimatorController> Parse(std::string_view json);
};
BOOST_DESCRIBE_STRUCT(AnimatorController, (), (name, parameters, layers))

}  // namespace engine
