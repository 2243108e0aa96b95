#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class SceneObject;
class Transform;

// A part of one SceneObject: owned by that object and destroyed with it; everything else holds a Ref to it.
// - Made by SceneObject::AddComponent<T>() (or built by a loader and added with AddComponent(unique_ptr)).
// - Owner() and GetTransform() are valid for as long as the component itself is.
class Component : public Object {
public:
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- place ---
    // The object this component is on; Usage while it has not been added to one.
    SceneObject& Owner() const;
    Transform& GetTransform() const;
    bool IsAttached() const { return owner_ != nullptr; }

    // --- components of the same object (see SceneObject) ---
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    void GetComponents(std::vector<Ref<T>>& out) const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    friend void Destroy(const Ref<Component>& component);

    void End() { EndLife(); }

    SceneObject* owner_ = nullptr;   // set when added; the owner outlives its components
    bool destroyRequested_ = false;  // a Destroy is queued for the end of the frame
};

// Destroys component at the end of the frame: until then its handles stay true, afterwards they read none. A
// Behaviour gets OnDisable (when enabled and active) and OnDestroy (when awoken) at that point. None or an already
// destroyed component is ignored; a Transform can not be destroyed apart from its object (logged, ignored).
void Destroy(const Ref<Component>& component);

}  // namespace engine

// The member templates above need SceneObject complete; it defines them.
#include "engine/core/SceneObject.h"
