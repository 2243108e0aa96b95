/*
 * Holds an object's place as local values and derives the world matrix, its inverse and the world
 * rotation on demand. Setters of local values end in MarkDirty, which flags the subtree stale; the
 * next world read runs Recompute, which first pulls fresh values from the parents. World setters
 * convert into the parent's space and go through the local ones. Parent and sibling links live in
 * SceneObject, so hierarchy calls work on the owner and raise the structure version when they
 * change something.
 */
#include "engine/core/Transform.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

// ==== hierarchy ====

Transform* Transform::ParentTransform() const {
    SceneObject* parent = Owner().parent_;
    return parent ? parent->transform_ : nullptr;
}

Ref<Transform> Transform::Parent() const { return Ref<Transform>(ParentTransform()); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->ParentTransform())
        if (t == &ancestor) return true;
    return false;
}

Ref<Transform> Transform::Root() const {
    const Transform* t = this;
    while (Transform* parent = t->ParentTransform()) t = parent;
    return Ref<Transform>(const_cast<Transform*>(t));
}

void Transform::SetParent(Ref<Transform> parent, bool keepWorld) {
    SceneObject& self = Owner();
    Transform* target = parent.Empty() ? nullptr : parent.operator->();  // MissingObject for a dead handle
    // Attaching below itself would close a loop, and walks up the parents, such as Root, would
    // never end.
    if (target != nullptr && target->IsChildOf(*this))
        throw InvalidArgument(fmt::format("transform: [{}] can not go under [{}], which is itself or below it",
                                          self.Name(), target->Owner().Name()));
    if (target == ParentTransform()) return;
    if (self.destroying_ || (target != nullptr && target->Owner().destroying_)) {
        Log::Error("transform: [{}] is not moved: it or its new parent is being destroyed", self.Name());
        return;
    }
    Matrix4x4 world;
    Quaternion worldRotation;
    // World values are read before Detach, while the old parent chain still produces them.
    if (keepWorld) {
        world = LocalToWorld();
        worldRotation = Rotation();
    }
    SceneObject* newParent = target ? &target->Owner() : nullptr;
    Scene& scene = newParent ? newParent->GetScene() : self.GetScene();
    SceneObject::Adopt(self.Detach(), newParent, scene);
    if (keepWorld) {
        if (target != nullptr) {
            // The target's inverse turns world values into local ones: under an unrotated parent
            // at x 4 with scale 2, world x 10 becomes 3 and world scale 1 becomes 0.5.
            const Matrix4x4& toParent = target->WorldToLocal();
            localPosition = toParent.MultiplyPoint3x4(world.GetPosition());
            localRotation = (Quaternion::Inverse(target->Rotation()) * worldRotation).normalized();
            localScale = (toParent * world).lossyScale();
        } else {
            localPosition = world.GetPosition();
            localRotation = worldRotation;
            localScale = world.lossyScale();
        }
    }
    NoteStructureChange();
    Moved();         // in the old parent: its layout loses a child
    dirty_ = false;  // forces the walk below: the whole moved subtree has a new parent chain
    MarkDirty();
    self.RefreshHierarchy();
}

std::size_t Transform::ChildCount() const { return Owner().children_.size(); }

Ref<Transform> Transform::Child(std::size_t index) const {
    const auto& children = Owner().children_;
    if (index >= children.size())
        throw IndexOutOfRange(
            fmt::format("transform: child [{}] of [{}], which has {}", index, Owner().Name(), children.size()));
    return Ref<Transform>(children[index]->transform_);
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const SceneObject* at = &Owner();
    while (true) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // Only the first match is followed, with no backtracking: for "a/b" with two children
        // named a, b is found only under the first.
        const SceneObject* next = nullptr;
        for (const auto& child : at->children_)
            if (child->Name() == name) {
                next = child.get();
                break;
            }
        if (next == nullptr) return {};
        if (slash == std::string_view::npos) return Ref<Transform>(next->transform_);
        at = next;
        path.remove_prefix(slash + 1);
    }
}

// ==== sibling order ====

std::size_t Transform::GetSiblingIndex() const { return Owner().SiblingIndex(); }

void Transform::SetSiblingIndex(int index) {
    SceneObject& self = Owner();
    auto& siblings = self.Siblings();
    std::size_t from = self.SiblingIndex();
    // The list holds this object, so size() - 1 can not wrap below zero. With 4 siblings, 9
    // becomes 3 and -2 becomes 0.
    std::size_t to = index < 0 ? 0 : std::min(std::size_t(index), siblings.size() - 1);
    if (from == to) return;
    // Order has no effect on world values, so only the structure version grows and no cache goes
    // stale.
    NoteStructureChange();
    siblings.Move(from, to);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetAsLastSibling() { SetSiblingIndex(int(Owner().Siblings().size())); }

// ==== space ====

void Transform::MarkDirty() {
    Moved();
    MarkStale();
}

void Transform::MarkStale() {
    // A stale transform has only stale transforms below it (a recompute always refreshes the parents first), so
    // the walk can stop here; their change counts grew when they went stale and nobody has read them since.
    ++changes_;
    // The count has grown even when already stale: from a fresh state, two writes with no read
    // between add 2 here but 1 to a child.
    if (dirty_) return;
    dirty_ = true;
    inverseDirty_ = true;
    for (const auto& child : Owner().children_) child->transform_->MarkStale();
}

void Transform::Recompute() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    if (Transform* parent = ParentTransform()) {
        // LocalToWorld refreshes the parent, and through it any stale ancestors, so the next line
        // can read the parent's rotation_ directly; in the other order it could pick up an old
        // rotation.
        localToWorld_ = parent->LocalToWorld() * local;
        rotation_ = parent->rotation_ * localRotation;
    } else {
        localToWorld_ = local;
        rotation_ = localRotation;
    }
    dirty_ = false;
    inverseDirty_ = true;
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (dirty_) Recompute();
    return localToWorld_;
}

const Matrix4x4& Transform::WorldToLocal() const {
    const Matrix4x4& world = LocalToWorld();
    if (inverseDirty_) {
        worldToLocal_ = world.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::LocalPosition(Vector3 value) {
    localPosition = value;
    MarkDirty();
}

void Transform::LocalRotation(Quaternion value) {
    localRotation = value;
    MarkDirty();
}

void Transform::LocalScale(Vector3 value) {
    localScale = value;
    MarkDirty();
}

Vector3 Transform::Position() const { return LocalToWorld().GetPosition(); }

void Transform::Position(Vector3 value) {
    Transform* parent = ParentTransform();
    LocalPosition(parent ? parent->WorldToLocal().MultiplyPoint3x4(value) : value);
}

Quaternion Transform::Rotation() const {
    // Called for its side effect: it refreshes rotation_ together with the matrix. That rotation
    // is a product of local rotations, so scale does not enter into it.
    LocalToWorld();
    return rotation_;
}

void Transform::Rotation(Quaternion value) {
    Transform* parent = ParentTransform();
    // Solves parent * local = value for local, so that for a unit value Rotation() gives it back,
    // up to rounding.
    LocalRotation(parent ? (Quaternion::Inverse(parent->Rotation()) * value).normalized() : value);
}

Vector3 Transform::LossyScale() const { return LocalToWorld().lossyScale(); }

// ==== motion ====

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - Position();
    // The threshold is on squared length: anything nearer than 1e-6 units gives no usable
    // direction.
    if (direction.sqrMagnitude() < 1e-12f) return;
    Rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Ref<Transform>& target, Vector3 worldUp) { LookAt(target->Position(), worldUp); }

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Order decides the axes: turn on the right acts in this transform's own frame, on the left in
    // the world's. Normalizing keeps rounding from building up over repeated turns.
    if (relativeTo == Space::Self)
        LocalRotation((localRotation * turn).normalized());
    else
        Rotation((turn * Rotation()).normalized());
}

void Transform::Rotate(Vector3 axis, float angleDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::AngleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self)
        LocalRotation((localRotation * turn).normalized());
    else
        Rotation((turn * Rotation()).normalized());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // TransformDirection leaves scale out, so a translation of length 1 moves 1 world unit even
    // when this is scaled by 2.
    Position(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

}  // namespace engine
