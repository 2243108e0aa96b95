/*
 * Clones an object tree in passes. Collect first lists the original's objects with the registered
 * class of every component, so an unregistered type fails before anything is made. Instantiate
 * then builds the objects and components from that list, copies their fields, and points
 * references that lead into the original tree at the matching copies. The copy is assembled in the
 * Templates scene and moved to its final place last; an exception during assembly destroys it.
 */
#include "engine/res/Instantiate.h"

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/EngineTypes.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// One object of the original tree, in pre-order, with the registered type of each of its components.
struct Original {
    SceneObject* object;
    std::size_t parent;                      // index in the list; unused for the root
    std::vector<const ClassEntry*> entries;  // [0] the transform's
};

// Objects and components of one copy, with what they were copied from.
struct Copied {
    const Component* from;
    Component* to;
    const ClassEntry* entry;
};

// The path of o below root, for messages.
std::string PlaceOf(const SceneObject& o, const SceneObject& root) {
    // Names are put in front while walking up: for C under B under root A, the loop makes "B/C"
    // and the return adds the root, "A/B/C".
    std::string place = o.Name();
    for (Ref<Transform> t = o.GetTransform().Parent(); t && &t->Owner() != &root; t = t->Parent())
        place = t->Owner().Name() + "/" + place;
    return &o == &root ? place : root.Name() + "/" + place;
}

// Registry lookups by type, remembered for one copy: the objects of a tree mostly share a few types, and a
// registry lookup compares type names.
class TypeLookup {
public:
    explicit TypeLookup(const ClassRegistry& registry) : registry_(registry) {}
    const ClassEntry* Find(const std::type_info& type) {
        // Compares addresses, not names. Should one type have two type_info objects, as can happen
        // across shared libraries, the cost is just another registry lookup. Null results are
        // remembered too.
        for (const auto& [known, entry] : seen_)
            if (known == &type) return entry;
        const ClassEntry* entry = registry_.FindByType(type);
        seen_.emplace_back(&type, entry);
        return entry;
    }

private:
    const ClassRegistry& registry_;
    std::vector<std::pair<const std::type_info*, const ClassEntry*>> seen_;
};

// The whole tree below root, each component's type looked up; Usage for the first type that is not registered.
void Collect(SceneObject& root, const ClassRegistry& registry, std::vector<Original>& out) {
    TypeLookup types(registry);
    // An explicit stack keeps deep trees off the call stack; children are pushed last first to keep pre-order.
    std::vector<std::pair<SceneObject*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        auto [o, parent] = pending.back();
        pending.pop_back();
        Original entry{o, parent, {}};
        entry.entries.reserve(o->ComponentCount());
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            const Component& c = *o->ComponentAt(i);
            // typeid on a reference gives the dynamic type, so a derived component is looked up as
            // its own class.
            const ClassEntry* type = types.Find(typeid(c));
            if (type == nullptr)
                throw Usage(fmt::format(
                    "res: [{}] can not be cloned: its component [{}] on [{}] is not in the class registry, so it can "
                    "not be made by name; register it at start-up with ClassRegistry::Global().Add<T>(\"Full.Name\")",
                    root.Name(), DemangledTypeName(typeid(c)), PlaceOf(*o, root)));
            entry.entries.push_back(type);
        }
        // Taken before the push, so it is this object's own position, which its children store as
        // their parent. A root with children A and B, where A has a child C, is listed as root, A,
        // C, B with parents 0, 0, 1, 0.
        std::size_t index = out.size();
        out.push_back(std::move(entry));
        Transform& t = o->GetTransform();
        for (std::size_t i = t.ChildCount(); i-- > 0;) pending.push_back({&t.Child(i)->Owner(), index});
    }
}

template <class T>
std::unique_ptr<T> Make(const ClassEntry& entry) {
    std::unique_ptr<Object> made = entry.Create();
    auto* typed = dynamic_cast<T*>(made.get());
    if (typed == nullptr)
        throw Usage(fmt::format("res: class [{}] is registered as something else than a [{}]", entry.Name(),
                                DemangledTypeName(typeid(T))));
    // Ownership passes over only after the cast has succeeded; until then made still frees the
    // object if the throw above happens.
    made.release();
    return std::unique_ptr<T>(typed);
}

}  // namespace

namespace res_detail {

// Finds the component's position on its owner. Instantiate adds components in the original's
// order, so the position can serve to find the counterpart on the copy.
std::size_t ComponentIndex(const Ref<Component>& original) {
    if (!original) throw MissingObject("res: Instantiate of a component that is none or destroyed");
    SceneObject& owner = original->Owner();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i)
        if (owner.ComponentAt(i) == original) return i;
    throw MissingObject("res: Instantiate of a component that is not on its object any more");
}

}  // namespace res_detail

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent, bool keepWorld) {
    if (!original) throw MissingObject("res: Instantiate of an object that is none or destroyed");
    // Separates a parent that was never given, which asks for a copy at the top level, from one
    // that was given but has since been destroyed, which is an error.
    if (!parent.Empty() && !parent)
        throw MissingObject(
            fmt::format("res: Instantiate of [{}] under a parent that was destroyed", original->Name()));
    EnsureEngineTypes();
    const ClassRegistry& registry = ClassRegistry::Global();
    SceneManager& scenes = Engine::Current().Scenes();

    std::vector<Original> originals;
    Collect(*original, registry, originals);

    std::vector<SceneObject*> copies;
    copies.reserve(originals.size());
    std::vector<Copied> components;
    std::unordered_map<const Object*, Object*> remap;  // original -> copy, for lookups only
    remap.reserve(originals.size() * 4);
    Ref<SceneObject> root;
    Scene* home = nullptr;
    try {
        for (std::size_t i = 0; i < originals.size(); ++i) {
            const Original& from = originals[i];
            SceneObject& source = *from.object;
            std::string name = i == 0 ? source.Name() + "(Clone)" : source.Name();
            // Pre-order puts every parent before its children, so copies[from.parent] is already
            // filled. The root starts without a parent, whatever the original hangs under.
            Ref<Transform> under = i == 0 ? Ref<Transform>{} : Ref<Transform>(copies[from.parent]->GetTransform());
            auto transform = Make<Transform>(*from.entries[0]);
            Ref<SceneObject> copy = SceneObject::CreateWithTransform(std::move(name), std::move(transform), under);
            if (i == 0) {
                // Built where nothing wakes; it wakes once it is whole, where it is placed.
                home = &copy->GetScene();
                // home was read before this move, because a copy without a parent goes back to
                // that scene at the end.
                scenes.MoveToScene(copy, scenes.Templates());
                root = copy;
            }
            copy->Layer(source.Layer());
            copy->SetActive(source.ActiveSelf());
            copies.push_back(copy.Get());
            remap.emplace(&source, copy.Get());
            components.push_back({&source.GetTransform(), &copy->GetTransform(), from.entries[0]});
            remap.emplace(&source.GetTransform(), &copy->GetTransform());
            // Starts at 1: entry 0 is the transform, which the object was created with.
            for (std::size_t c = 1; c < from.entries.size(); ++c) {
                const Component* sourceComponent = source.ComponentAt(c).Get();
                Ref<Component> added = copy->AddComponent(Make<Component>(*from.entries[c]));
                components.push_back({sourceComponent, added.Get(), from.entries[c]});
                remap.emplace(sourceComponent, added.Get());
            }
        }
        // A separate pass after all objects exist. Copied references still point at the original's
        // objects until the retarget pass below. The static_cast holds because both sides were
        // matched to the same class entry.
        for (const Copied& c : components) {
            c.entry->Fields().CopyFields(*c.from, *c.to);
            if (auto* behaviour = dynamic_cast<Behaviour*>(c.to))
                behaviour->Enabled(static_cast<const Behaviour*>(c.from)->Enabled());
            else if (auto* transform = dynamic_cast<Transform*>(c.to))
                transform->MarkDirty();
        }
        auto retarget = [&](RefBase& ref) {
            // Empty references are skipped, and targets outside the tree are not in remap, so they
            // stay shared with the original. A reference from one child to its sibling ends up at
            // the sibling's copy.
            if (Object* target = ref.Target())
                if (auto found = remap.find(target); found != remap.end()) ref.Retarget(found->second);
        };
        for (const Copied& c : components) c.entry->Fields().ForEachRef(*c.to, retarget);
    } catch (...) {
        // Removes the partial copy from the Templates scene before the error goes on to the
        // caller.
        if (root) Destroy(root);
        throw;
    }

    Transform& from = original->GetTransform();
    Transform& to = root->GetTransform();
    // The copied local values are relative to the original's parent, which the copy does not have.
    // An unrotated, unscaled parent at x = 10 with the original at local x = 1 puts the copy at x
    // = 11. With a new parent and keepWorld false this is skipped, and local x = 1 then counts
    // from the new parent.
    if ((parent.Empty() || keepWorld) && from.Parent()) {
        to.LocalPosition(from.Position());
        to.LocalRotation(from.Rotation());
        to.LocalScale(from.LossyScale());
    }
    if (parent.Empty()) {
        scenes.MoveToScene(root, *home);
    } else {
        // Runs after the world pose is set above, since keepWorld preserves the pose the copy has
        // at this moment.
        to.SetParent(parent, keepWorld);
        if (to.Parent().Get() != parent.Get()) {  // refused: the parent is being destroyed (logged)
            Destroy(root);
            // The caller gets an empty reference here, not an exception, so the result needs a
            // check when the parent may be going away.
            return {};
        }
    }
    return root;
}

}  // namespace engine
