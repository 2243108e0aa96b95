/*
 * Align writes the world rotation, overriding whatever the parents add, while Awake and OnDestroy
 * save and restore the local one, relative to the parent.
 */
#include "framework/app/widgets/CameraAlignment.h"

#include "engine/core/Transform.h"

void CameraAlignment::Align() {
    engine::Ref<engine::Camera> facing = camera ? camera : engine::Camera::Main();
    if (!facing) return;
    GetTransform().Rotation(facing->GetTransform().Rotation());
}

void CameraAlignment::Awake() { restLocalRotation_ = GetTransform().LocalRotation(); }

void CameraAlignment::OnDestroy() { GetTransform().LocalRotation(restLocalRotation_); }
