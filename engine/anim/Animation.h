#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/TypeName.h"
#include "engine/tween/Tween.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One clip of an Animation: over length seconds, target turns from where it stands to localEuler (degrees, local).
struct AnimationClip {
    std::string name;
    float length = 1;       // seconds of scaled time
    Ref<Transform> target;  // a path in the object's tree; none: the clip only takes time
    Vector3 localEuler{};   // the local rotation the clip ends at
};
BOOST_DESCRIBE_STRUCT(AnimationClip, (), (name, length, target, localEuler))

// Plays simple clips by name (a lid that opens, a flap that turns): the legacy form of animation for props that
// need no state machine.
// - One clip plays at a time; playing another stops the first where it stands.
// - A clip's tween stops with the component (and with its target), so nothing outlives the object.
class Animation : public Behaviour {
public:
    std::vector<AnimationClip> clips;

    // Starts the clip of that name; false, with a warning, when there is none.
    bool Play(std::string_view name);
    // Stops the clip playing, where it stands.
    void Stop();
    // True while the clip of that name plays (any clip for an empty name).
    bool IsPlaying(std::string_view name = {}) const;

    BOOST_DESCRIBE_CLASS(Animation, (Behaviour), (clips), (), ())

protected:
    void OnDestroy() override { Stop(); }

private:
    Tween tween_;
    std::string playing_;
};
ENGINE_TYPE_NAME(Animation, "Engine.Animation")

}  // namespace engine
