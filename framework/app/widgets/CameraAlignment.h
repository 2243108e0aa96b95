#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/Camera.h"

#include <boost/describe/class.hpp>

// Keeps its object facing a camera: every frame, after the update callbacks have moved things, the object takes
// the camera's world rotation, so a panel over a head reads upright whatever carries it (a car, a turning body).
// - camera: the camera to face; none: the main camera (engine::Camera::Main) of each frame.
// - Without any camera the object keeps its rotation.
// - When the component is destroyed, the object takes back the local rotation it had when the component was added,
//   so whatever carried it meanwhile (and turned) leaves no twist behind.
class CameraAlignment : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;

    // Turns the object to the camera now.
    void Align();

    BOOST_DESCRIBE_CLASS(CameraAlignment, (engine::Behaviour), (camera), (), ())

protected:
    void Awake() override;
    void OnEnable() override { Align(); }
    void LateUpdate() override { Align(); }
    void OnDestroy() override;

private:
    engine::Quaternion restLocalRotation_ = engine::Quaternion::identity;  // from Awake
};

ENGINE_TYPE_NAME(CameraAlignment, "CameraAlignment")
