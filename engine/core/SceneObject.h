#pragma once

#include "engine/core/BehaviourTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SiblingList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;
class Scene;
class Transform;

// A thing in a scene: a name, a layer, active flags, one Transform (its place in the hierarchy and in space) and
// its other components.
// - Owned by its scene (or by the persistent set, see SceneManager::KeepAcrossLoads), children included; reach it
//   through Ref<SceneObject>. Destroy is deferred to the end of the frame.
// - Active in the hierarchy when it and every parent are active and its scene is running; behaviours get their
//   callbacks only then.
// - Hierarchy operations (parent, children, sibling order) are on Transform.
// NOTE: callbacks run from SetActive, AddComponent and the rest may change the tree freely: every walk that calls
// out works on a snapshot, and no memory of an object is released before the end of the frame.
class SceneObject final : public Object {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- creation ---
    // A new active object with a plain Transform: a root of the active scene, or the last child of parent (in
    // parent's scene). Usage outside an engine; MissingObject for a parent handle that reads destroyed.
    static Ref<SceneObject> Create(std::string name, Ref<Transform> parent = {});
    // The same with a transform of type TTransform, derived from Transform (UI objects take a RectTransform).
    template <class TTransform>
    static Ref<SceneObject> CreateWith(std::string name, Ref<Transform> parent = {});
    // The same with a transform built elsewhere (from a class registry, by a template loader or a clone).
    // InvalidArgument for null or for a transform already on an object.
    static Ref<SceneObject> CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                                Ref<Transform> parent = {});

    // --- finding ---
    // The first object active in the hierarchy with this name, across the loaded scene and then the persistent set,
    // depth first in sibling order; none when there is none. A path "a/b" finds a b whose parent is an a found that
    // way; "/a/b" wants a to be a root.
    static Ref<SceneObject> Find(std::string_view nameOrPath);

    // --- identity ---
    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    // 0..31; InvalidArgument for any other.
    int Layer() const { return layer_; }
    void Layer(int layer);
    // Layer names of the current engine: -1 / "" when unnamed (see Layers).
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // The scene that owns this object (the persistent set's scene for an object kept across loads).
    Scene& GetScene() const { return *scene_; }
    Transform& GetTransform() const { return *transform_; }

    // --- active ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Wakes (Awake), enables or disables the behaviours of this object and its children as their state changes.
    void SetActive(bool value);

    // --- components ---
    // A new T on this object; a Behaviour gets Awake and OnEnable at once when the object is active in the
    // hierarchy. None, with an error in the log, while the object is being destroyed.
    template <class T>
    Ref<T> AddComponent();
    // Adds a component built elsewhere (a template loader, a clone): the same as AddComponent<T> for its dynamic
    // type, whose per-frame phases come from BehaviourTypes. InvalidArgument for null, for a component already on
    // an object, or for a Transform (an object's transform is chosen at creation, see CreateWith).
    Ref<Component> AddComponent(std::unique_ptr<Component> component);
    // The first component that is a T (derived types match), in order of adding; the transform comes first.
    template <class T>
    Ref<T> GetComponent() const;
    // Every component that is a T, in order; out is cleared first.
    template <class T>
    void GetComponents(std::vector<Ref<T>>& out) const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    // The first T on this object or a descendant, depth first in sibling order; inactive objects (and what is
    // below them) are passed over unless includeInactive.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    // The first T on this object or an ancestor, nearest first; inactive objects are passed over unless
    // includeInactive.
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const;
    // Components in order (0 is the transform), for walkers that copy an object.
    std::size_t ComponentCount() const { return components_.size(); }
    Ref<Component> ComponentAt(std::size_t index) const;  // IndexOutOfRange past the end

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class SiblingList;
    friend void Destroy(const Ref<SceneObject>& object);

    SceneObject(std::string name, Scene& scene);
    static Ref<SceneObject> CreateObject(std::string name, Ref<Transform> parent, std::unique_ptr<Transform> transform);

    // --- components ---
    bool RefuseAdd() const;
    Component* Attach(std::unique_ptr<Component> component);
    template <class T>
    Ref<T> FindInChildren(bool includeInactive) const;

    // --- hierarchy (for Transform, Scene and SceneManager) ---
    // The list this object sits in: its parent's children or its scene's roots.
    SiblingList& Siblings() const;
    std::size_t SiblingIndex() const;
    // Takes this object out of its sibling list, handing over its ownership.
    std::unique_ptr<SceneObject> Detach();
    // Puts this detached object last under parent, or last among the roots of scene when parent is null.
    static void Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene& scene);
    void CollectSubtree(std::vector<SceneObject*>& out);
    void SetScene(Scene& scene);

    // --- activity ---
    bool ComputeActive() const;
    // Recomputes activity below and at this object and runs the behaviours' transitions.
    void RefreshHierarchy();
    static void RefreshTrees(const std::vector<SceneObject*>& roots);
    void RefreshComponents();

    // --- destruction (end of frame, scene unload, shutdown) ---
    // Callbacks for this object and everything below it, lives ended, memory handed to the engine.
    void DestroyTree();
    void DestroyComponent(Component& component);
    // Ends the lives of this object, what is below it and their components, without callbacks.
    void EndLives();

    std::string name_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    SiblingList children_;
    std::size_t siblingSlot_ = 0;                         // where it sits in its sibling list, kept by the list
    std::vector<std::unique_ptr<Component>> components_;  // [0] the transform, then in order of adding
    Transform* transform_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;  // a Destroy is queued for the end of the frame
    bool destroying_ = false;        // its destroy callbacks are running
};

// Destroys object and everything below it at the end of the frame: until then handles to them stay true,
// afterwards they read none. OnDisable and OnDestroy run at that point. None or a destroyed object is ignored.
void Destroy(const Ref<SceneObject>& object);

// ==== templates ====

template <class TTransform>
Ref<SceneObject> SceneObject::CreateWith(std::string name, Ref<Transform> parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "CreateWith takes a Transform type");
    return CreateObject(std::move(name), std::move(parent), std::make_unique<TTransform>());
}

template <class T>
Ref<T> SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    static_assert(!std::is_base_of_v<Transform, T>, "an object's transform is chosen at creation (CreateWith)");
    if constexpr (std::is_base_of_v<Behaviour, T>) BehaviourTypes::Register<T>();
    if (RefuseAdd()) return {};
    auto component = std::make_unique<T>();
    T* added = component.get();
    Attach(std::move(component));
    return Ref<T>(added);
}

template <class T>
Ref<T> SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (T* found = dynamic_cast<T*>(c.get())) return Ref<T>(found);
    return {};
}

template <class T>
void SceneObject::GetComponents(std::vector<Ref<T>>& out) const {
    out.clear();
    for (const auto& c : components_)
        if (T* found = dynamic_cast<T*>(c.get())) out.push_back(Ref<T>(found));
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponents() const {
    std::vector<Ref<T>> out;
    GetComponents(out);
    return out;
}

template <class T>
Ref<T> SceneObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return {};
    if (Ref<T> here = GetComponent<T>()) return here;
    for (const auto& child : children_)
        if (Ref<T> found = child->FindInChildren<T>(includeInactive)) return found;
    return {};
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T>
Ref<T> SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (Ref<T> found = o->GetComponent<T>()) return found;
    }
    return {};
}

// Component's forwarding templates, defined here where SceneObject is complete.
template <class T>
Ref<T> Component::GetComponent() const {
    return Owner().GetComponent<T>();
}
template <class T>
void Component::GetComponents(std::vector<Ref<T>>& out) const {
    Owner().GetComponents(out);
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return Owner().GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return Owner().GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
    return Owner().GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

// Hierarchy and placement come with every object.
#include "engine/core/Transform.h"
