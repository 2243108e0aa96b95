#pragma once

#include "framework/core/util/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

// The plain singleton that owns the shared persistent scene object "ddol": component singletons live on it, and
// other objects placed under it go through scene loads with it.
class DDOL : public Singleton<DDOL> {
public:
    // The persistent object "ddol" and its transform, the parent of what is placed under it.
    engine::Ref<engine::SceneObject> go;
    engine::Ref<engine::Transform> root;

    // Puts the object under root, keeping its position, rotation and scale in the world, so that it survives scene
    // loads. MissingObject for none or destroyed.
    void SetDDOL(const engine::Ref<engine::Component>& component);
    void SetDDOL(const engine::Ref<engine::SceneObject>& go);
    void SetDDOL(const engine::Ref<engine::Transform>& tsf);

private:
    friend class Singleton<DDOL>;
    // Takes over the active object named "ddol" (made when there is none) and keeps it across loads.
    DDOL();
};
