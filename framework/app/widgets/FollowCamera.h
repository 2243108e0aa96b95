#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/Camera.h"

#include <boost/describe/class.hpp>

// The marker of the camera rig that follows the player, with a static way to find it and its pitch.
class FollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> root;      // the rig's root
    engine::Ref<engine::Camera> innerCamera;  // the camera whose local z the stage dollies

    // The registered rig; when it is none or destroyed, the loaded scenes (then the persistent set) are searched
    // again and what is found (possibly none) is registered.
    static engine::Ref<FollowCamera> Instance();
    // Degrees: the x Euler angle of the rig's world rotation, cached once read; a pitch of exactly 0 is read again
    // on every call. MissingObject when there is no rig.
    static float Pitch();

    BOOST_DESCRIBE_CLASS(FollowCamera, (engine::Behaviour), (root, innerCamera), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline float pitch = 0;
    static inline engine::Ref<FollowCamera> _instance;
};

ENGINE_TYPE_NAME(FollowCamera, "FollowCamera")
