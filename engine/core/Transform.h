#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

#include <boost/describe.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// The frame a direction or rotation is given in.
enum class Space : std::uint8_t { World, Self };

// Place of one SceneObject in the hierarchy and in space. Every object has exactly one, made with it (a type
// derived from Transform when the object was made with SceneObject::CreateWith).
// - Hierarchy: parent, children in sibling order. A root's siblings are the other roots of its scene.
// - Space: local position, rotation and scale relative to the parent; world values derived from them and cached
//   behind a dirty flag that a change marks on the whole subtree.
// - Angles in degrees; left-handed, y up, z forward (see Quaternion).
class Transform : public Component {
public:
    Transform() = default;

    // --- hierarchy ---
    // None for a root.
    Ref<Transform> Parent() const;
    void Parent(Ref<Transform> parent) { SetParent(std::move(parent), true); }
    // Makes this the last child of parent (a root of its own scene for none; an object moves into the scene of
    // its new parent). keepWorld keeps the world position, rotation and scale (as far as a scale can be kept under
    // a rotated, unevenly scaled parent); otherwise the local values stay. InvalidArgument for this object or one
    // of its descendants as parent; MissingObject for a parent handle that reads destroyed. Refused (error in the
    // log) while this object or the parent is being destroyed.
    void SetParent(Ref<Transform> parent, bool keepWorld = true);
    std::size_t ChildCount() const;
    // IndexOutOfRange past the last child.
    Ref<Transform> Child(std::size_t index) const;
    // The first direct child with this name, inactive ones included; "a/b" walks down the path. None when absent.
    Ref<Transform> Find(std::string_view nameOrPath) const;
    // True for this transform itself and for any transform below ancestor.
    bool IsChildOf(const Transform& ancestor) const;
    Ref<Transform> Root() const;

    // --- sibling order ---
    std::size_t GetSiblingIndex() const;
    // Indexes past the end move it last (as in the engine the game was designed on); negative ones move it first.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // --- local space ---
    Vector3 LocalPosition() const { return localPosition; }
    void LocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void LocalRotation(Quaternion value);
    Vector3 LocalEulerAngles() const { return localRotation.eulerAngles(); }
    void LocalEulerAngles(Vector3 degrees) { LocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void LocalScale(Vector3 value);

    // --- world space ---
    Vector3 Position() const;
    void Position(Vector3 value);
    Quaternion Rotation() const;
    void Rotation(Quaternion value);
    Vector3 EulerAngles() const { return Rotation().eulerAngles(); }
    void EulerAngles(Vector3 degrees) { Rotation(Quaternion::Euler(degrees)); }
    // The world scale read off the world matrix along this transform's axes: exact unless a parent is both
    // rotated and unevenly scaled.
    Vector3 LossyScale() const;
    // Cached until this transform or a parent changes; valid until the next change.
    const Matrix4x4& LocalToWorld() const;
    const Matrix4x4& WorldToLocal() const;

    // --- directions (world) ---
    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    // Turns the transform so that its z points along direction (keeping y as near to up as it can).
    void Forward(Vector3 direction) { Rotation(Quaternion::LookRotation(direction)); }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }

    // --- conversions ---
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return WorldToLocal().MultiplyPoint3x4(point); }
    // Rotation only: scale and position do not change a direction.
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }

    // --- motion ---
    // Turns z towards the point (y as near to worldUp as it can); nothing when the point is where this is.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up);
    // MissingObject when target is none or destroyed.
    void LookAt(const Ref<Transform>& target, Vector3 worldUp = Vector3::up);
    // Euler degrees applied about this transform's own axes (Self) or the world's (World).
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angleDegrees, Space relativeTo = Space::Self);
    // Moves by translation given along this transform's axes (Self) or the world's (World).
    void Translate(Vector3 translation, Space relativeTo = Space::Self);

    // Marks the cached world values of this transform and everything below it stale. Setters do it themselves;
    // code that writes the described fields directly (template and clone walkers) calls it afterwards.
    void MarkDirty();

    // --- change tracking, for systems that mirror transforms (physics, UI layout) ---
    // Grows whenever this transform's world values may have changed (itself, a parent, a new parent); a reader
    // that keeps the value it saw knows whether to look again.
    std::uint64_t Changes() const { return changes_; }
    // Grows whenever the shape of any hierarchy may have changed: objects made, destroyed, moved to another parent
    // or sibling place, activated or deactivated, components added, removed, enabled or disabled.
    static std::uint64_t StructureVersion() { return structureVersion_; }
    static void NoteStructureChange() { ++structureVersion_; }

protected:
    // Called on the transform a change starts at (not on those below it), before its cache is marked stale.
    virtual void Moved() {}

private:
    friend class SceneObject;

    Transform* ParentTransform() const;
    void Recompute() const;
    void MarkStale();

    // NOTE: named without the usual trailing underscore and described as public, because these are the persisted
    // fields whose names templates use ("localPosition", ...). They stay private so that every write from code
    // goes through a setter and marks the cache stale.
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    mutable Matrix4x4 localToWorld_{};  // cached, see MarkDirty
    mutable Matrix4x4 worldToLocal_{};
    mutable Quaternion rotation_{};  // world rotation, cached with localToWorld_
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    std::uint64_t changes_ = 0;  // see Changes

    static inline std::uint64_t structureVersion_ = 0;

    BOOST_DESCRIBE_CLASS(Transform, (Component), (localPosition, localRotation, localScale), (), ())
};

}  // namespace engine
