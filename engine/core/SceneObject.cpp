/*
 * Builds, links, activates and destroys the objects of a scene tree. An object in the tree is
 * owned by one sibling list, either its parent's children or its scene's roots, and Detach and
 * Adopt pass that ownership from list to list. Activity is stored per object and recomputed by
 * RefreshTrees, which settles the flags of whole trees before it calls behaviours. Destroy only
 * queues a request; DestroyTree runs the callbacks, ends the lives and hands the memory to the
 * engine. Walks that call out use snapshots, because callbacks may reshape the tree.
 */
#include "engine/core/SceneObject.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Behaviours of an object, for walks that call out (their callbacks may add or remove components).
void BehavioursOf(const std::vector<std::unique_ptr<Component>>& components, std::vector<Behaviour*>& out) {
    // Cleared here so that DestroyTree can reuse one vector from object to object.
    out.clear();
    for (const auto& c : components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
}

}  // namespace

// ==== creation ====

SceneObject::SceneObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, Ref<Transform> parent) {
    return CreateObject(std::move(name), std::move(parent), std::make_unique<Transform>());
}

Ref<SceneObject> SceneObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                                  Ref<Transform> parent) {
    if (!transform) throw InvalidArgument(fmt::format("scene: [{}] made with no transform", name));
    if (transform->IsAttached())
        throw InvalidArgument(fmt::format("scene: [{}] made with a transform that is on an object already", name));
    return CreateObject(std::move(name), std::move(parent), std::move(transform));
}

Ref<SceneObject> SceneObject::CreateObject(std::string name, Ref<Transform> parent,
                                           std::unique_ptr<Transform> transform) {
    Engine& engine = Engine::Current();
    SceneObject* parentObject = parent.Empty() ? nullptr : &parent->Owner();  // MissingObject when dead
    // A parent decides the scene: a child made under a kept object joins the persistent set even
    // while a source is filling another scene.
    Scene& scene = parentObject ? *parentObject->scene_ : engine.Scenes().CreationScene();
    // Plain new, because make_unique can not reach the private constructor.
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), scene));
    SceneObject* created = object.get();
    transform->owner_ = created;
    // The raw pointer is taken before the move below empties transform. Being pushed first gives
    // the transform index 0 in components_.
    created->transform_ = transform.get();
    created->components_.push_back(std::move(transform));
    Adopt(std::move(object), parentObject, scene);
    created->activeInHierarchy_ = created->ComputeActive();  // nothing to wake yet: the transform is all it has
    return Ref<SceneObject>(created);
}

// ==== finding ====

namespace {

// The first child of at active in the hierarchy and named like each segment of path in turn.
SceneObject* WalkActivePath(SceneObject& at, std::string_view path,
                            SceneObject* (*childNamed)(SceneObject&, std::string_view)) {
    // For "b/c" the first round finds b and leaves "c", the second finds c and leaves nothing. An
    // empty path returns the starting object, which is how Find matches a plain name. The first
    // match of a segment is final within this walk: if the first b has no c, a later sibling b is
    // not tried.
    SceneObject* here = &at;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        here = childNamed(*here, path.substr(0, slash));
        if (here == nullptr) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return here;
}

}  // namespace

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    SceneManager& scenes = Engine::Current().Scenes();
    bool fromRoot = path.starts_with('/');
    if (fromRoot) path.remove_prefix(1);
    std::size_t slash = path.find('/');
    // "/a/b/c" gives fromRoot, head "a" and rest "b/c"; a plain "a" leaves rest empty.
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Turns away paths with an empty first name or nothing after the first slash, such as "", "/",
    // "//a" and "a/".
    if (head.empty() || (slash != std::string_view::npos && rest.empty())) return {};

    // Captures nothing, so it converts to the function pointer WalkActivePath takes. Written
    // inside a member, it may read the private fields that the free function can not.
    auto activeChildNamed = [](SceneObject& parent, std::string_view name) -> SceneObject* {
        for (const auto& child : parent.children_)
            if (child->activeInHierarchy_ && child->name_ == name) return child.get();
        return nullptr;
    };
    // Depth first in sibling order; an inactive object hides everything below it.
    auto search = [&](auto& self, SceneObject& o, bool rootLevel) -> SceneObject* {
        if (!o.activeInHierarchy_) return nullptr;
        // A matching name with no match for the rest does not end the search: for "a/b", an a
        // without a child b may still have another a below it that has one.
        if (o.name_ == head)
            if (SceneObject* found = WalkActivePath(o, rest, activeChildNamed)) return found;
        // With a leading slash only roots may match head, so nothing below a root is searched for
        // it.
        if (fromRoot && rootLevel) return nullptr;
        for (const auto& child : o.children_)
            if (SceneObject* found = self(self, *child, false)) return found;
        return nullptr;
    };
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.Persistent()})
        for (const auto& root : scene->roots_)
            if (SceneObject* found = search(search, *root, true)) return Ref<SceneObject>(found);
    return {};
}

// ==== identity ====

void SceneObject::Layer(int layer) {
    if (layer < 0 || layer >= Layers::kCount)
        throw InvalidArgument(fmt::format("scene: layer [{}] of [{}] is outside 0..31", layer, name_));
    layer_ = layer;
}

int SceneObject::NameToLayer(std::string_view name) { return Engine::Current().LayerNames().NameToLayer(name); }

std::string SceneObject::LayerToName(int layer) { return Engine::Current().LayerNames().LayerToName(layer); }

// ==== components ====

bool SceneObject::RefuseAdd() const {
    if (!destroying_) return false;
    Log::Error("scene: [{}] is being destroyed, no component added", name_);
    return true;
}

Ref<Component> SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw InvalidArgument(fmt::format("scene: AddComponent on [{}] with no component", name_));
    if (component->owner_ != nullptr) {
        // typeid on a reference to a polymorphic object gives its dynamic type, so the message
        // names the actual component class.
        const Component& added = *component;
        throw InvalidArgument(fmt::format("scene: [{}] is on an object already, not added to [{}]",
                                          DemangledTypeName(typeid(added)), name_));
    }
    if (dynamic_cast<Transform*>(component.get()) != nullptr)
        throw InvalidArgument(
            fmt::format("scene: [{}] has its transform already; a transform is chosen at creation", name_));
    // Checked after the arguments, so a bad component throws even when the object is being
    // destroyed. A refused component is freed with the parameter that owns it.
    if (RefuseAdd()) return {};
    return Ref<Component>(Attach(std::move(component)));
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Transform::NoteStructureChange();
    Component* added = component.get();
    // Owner and list entry are both in place before Refresh, since the behaviour's first callbacks
    // may run inside it and look up or add components.
    added->owner_ = this;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(added)) {
        // Looked up by dynamic type, as the untyped AddComponent knows no other. AddComponent<T>
        // registers T before it gets here.
        b->phases_ = BehaviourTypes::Find(typeid(*b));
        b->Refresh();
    }
    return added;
}

Ref<Component> SceneObject::ComponentAt(std::size_t index) const {
    if (index >= components_.size())
        throw IndexOutOfRange(
            fmt::format("scene: component [{}] of [{}], which has {}", index, name_, components_.size()));
    return Ref<Component>(components_[index].get());
}

// ==== hierarchy ====

SiblingList& SceneObject::Siblings() const { return parent_ ? parent_->children_ : scene_->roots_; }

std::size_t SceneObject::SiblingIndex() const { return Siblings().IndexOf(*this); }

std::unique_ptr<SceneObject> SceneObject::Detach() {
    // Siblings picks the list from parent_, so the object is taken out before parent_ is cleared.
    // scene_ keeps its old value for Adopt to compare.
    std::unique_ptr<SceneObject> self = Siblings().Take(*this);
    if (!self) return nullptr;  // owned elsewhere already: nothing to hand over
    parent_ = nullptr;
    return self;
}

// Leaves the activity flags alone: they must be recomputed once the object is in place, as
// CreateObject and SceneManager do after this call. A null object, as Detach returns when it found
// nothing to take, is ignored.
void SceneObject::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene& scene) {
    if (!object) return;
    Transform::NoteStructureChange();
    SceneObject& o = *object;
    o.parent_ = parent;
    // A subtree shares one scene, so comparing the top object is enough to skip the walk below it.
    if (o.scene_ != &scene) o.SetScene(scene);
    (parent ? parent->children_ : scene.roots_).push_back(std::move(object));
}

void SceneObject::SetScene(Scene& scene) {
    scene_ = &scene;
    for (const auto& child : children_) child->SetScene(scene);
}

// An object goes in before its children. RefreshTrees needs that order for its flags, and it makes
// DestroyTree call parents before children.
void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (const auto& child : children_) child->CollectSubtree(out);
}

// ==== activity ====

bool SceneObject::ComputeActive() const {
    if (!activeSelf_ || destroying_) return false;
    // Reads the parent's stored flag and not the whole chain, so the result is right only once the
    // parent itself is up to date. In a scene still being filled a root gets false here, and its
    // children follow.
    return parent_ ? parent_->activeInHierarchy_ : scene_->running_;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Under an inactive parent only this flag changes: ComputeActive stays false, so no behaviour
    // is called until the parent becomes active.
    activeSelf_ = value;
    RefreshHierarchy();
}

void SceneObject::RefreshHierarchy() {
    std::vector<SceneObject*> roots{this};
    RefreshTrees(roots);
}

void SceneObject::RefreshTrees(const std::vector<SceneObject*>& roots) {
    // Flags first, callbacks after: a waking behaviour sees the whole tree in its new state, as the objects made
    // by a scene source see each other. A snapshot of raw pointers is safe: nothing is freed before the end of the
    // frame, and a destroyed object reads IsDestroyed. Parents come before children, so each reads its parent's
    // fresh state.
    std::vector<SceneObject*> subtree;
    for (SceneObject* root : roots)
        if (!root->IsDestroyed()) root->CollectSubtree(subtree);
    Transform::NoteStructureChange();
    std::vector<SceneObject*> changed;
    for (SceneObject* o : subtree) {
        bool now = o->ComputeActive();
        // Only real transitions are passed on. When a is switched off and its child b was off
        // already, changed holds a alone.
        if (now == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = now;
        changed.push_back(o);
    }
    for (SceneObject* o : changed)
        if (!o->IsDestroyed()) o->RefreshComponents();
}

void SceneObject::RefreshComponents() {
    std::vector<Behaviour*> behaviours;
    BehavioursOf(components_, behaviours);
    // A callback earlier in this walk may have destroyed a later behaviour of the snapshot; it is
    // passed over.
    for (Behaviour* b : behaviours)
        if (!b->IsDestroyed() && b->owner_ == this) b->Refresh();
}

// ==== destruction ====

void Destroy(const Ref<SceneObject>& object) {
    SceneObject* o = object.Get();
    // The flag keeps a second Destroy in the same frame from queueing the object again.
    if (o == nullptr || o->destroyRequested_) return;
    o->destroyRequested_ = true;
    Engine::Current().RequestDestroy(object);
}

void SceneObject::DestroyTree() {
    // An OnDestroy that unloads the scene can come back to this object through DestroyAll; the
    // call already under way finishes it.
    if (destroying_ || IsDestroyed()) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(subtree);
    // Everything goes inactive before any callback runs, so that what a callback makes below stays asleep.
    std::vector<SceneObject*> wereActive;
    for (SceneObject* o : subtree) {
        // RefuseAdd and ComputeActive both read this flag, so from here on these objects take no
        // new components and no refresh can make them active again.
        o->destroying_ = true;
        // Noted before the flag is cleared; objects that were inactive already have nothing to
        // disable.
        if (o->activeInHierarchy_) wereActive.push_back(o);
        o->activeInHierarchy_ = false;
    }
    for (SceneObject* o : wereActive) o->RefreshComponents();  // OnDisable; routines stop
    std::vector<Behaviour*> behaviours;
    // Goes over the whole subtree and not just wereActive, because a behaviour that awoke earlier
    // and was switched off since is still owed its OnDestroy.
    for (SceneObject* o : subtree) {
        BehavioursOf(o->components_, behaviours);
        for (Behaviour* b : behaviours)
            if (!b->IsDestroyed()) b->Retire();  // OnDestroy when awoken
    }
    // Lives end together, after every callback, so that OnDestroy still sees the rest of the tree alive.
    EndLives();
    // Only the top object is handed over; the rest of the tree goes with it, owned through
    // children_.
    Engine::Current().Bury(Detach());
}

void SceneObject::EndLives() {
    Transform::NoteStructureChange();
    std::vector<SceneObject*> subtree;
    // Collected afresh, so objects that callbacks put under this tree after DestroyTree took its
    // snapshot end here too.
    CollectSubtree(subtree);
    BehaviourLoop& loop = Engine::Current().Behaviours();
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                // Out of every list without callbacks: freeing it at the end of the frame must find nothing to undo.
                b->retiring_ = true;
                b->live_ = false;
                loop.Leave(*b);
                b->StopAllCoroutines();
            }
            c->End();
        }
        // DestroyTree has set both flags on its snapshot already, but Scene::Discard and the last
        // pass of Scene::DestroyAll come here directly.
        o->destroying_ = true;
        o->activeInHierarchy_ = false;
        o->EndLife();
    }
}

void SceneObject::DestroyComponent(Component& component) {
    if (component.IsDestroyed()) return;
    Transform::NoteStructureChange();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) b->Retire();
    component.End();
    // Searched for only after Retire, whose callback may add or remove components and so
    // invalidate an iterator taken earlier. When such a callback has already removed this one,
    // there is nothing left to bury.
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    // Handed to the engine instead of freed here, as code further up the stack may still be using
    // the component.
    Engine::Current().Bury(std::move(owned));
}

}  // namespace engine
