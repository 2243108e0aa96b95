#pragma once

#include "framework/core/pool/BasePool.h"
#include "engine/base/Failure.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

// The base of the pools of clones of one template: SceneObjectPool lends whole objects, ComponentPool<T> one
// component of each. Items are handles; a lent item's object is active, an idle one's inactive under Root().
// - Set-up, once, in a subclass constructor (the forms of SetUp below): a missing template makes it do nothing, so
//   the pool has neither template nor root and fails with MissingObject when it has to clone. Otherwise the
//   template is hidden when it lies under a parent (in a scene) and shown when it has none, and count clones are
//   made in advance.
// - A new clone goes under the root: a UI pool keeps its local layout (the template's local values, now relative to
//   the root), any other keeps its world pose. A UI pool puts every lent item last among its siblings, so it is
//   drawn over them and comes last in a layout.
// - The pool changes only an item's active flag, its parent and (UI) its sibling place: whatever else a borrower
//   changed stays, so borrowers set up what they take.
// - An item destroyed while lent is dropped when it comes back. An idle item destroyed with its scene stays on
//   the idle stack and lending it fails with MissingObject: a pool must not outlive the scene of its objects.
// - Clones, lent or idle, and a root the pool made are objects of the scene graph that the pool never destroys;
//   the template and a root passed in belong to the caller.
template <class T>
class TemplatePool : public BasePool<engine::Ref<T>> {
public:
    bool isUI = false;

    engine::Ref<engine::Transform> Root() const { return root; }

protected:
    using Template = engine::Ref<engine::SceneObject>;
    using Place = engine::Ref<engine::Transform>;

    TemplatePool() = default;

    // Set-up under an existing root (none: the clones are roots of the active scene).
    void CtorWithRoot(int count, Template pfb, Place root, bool isUI) {
        if (!pfb) return;
        ShowOrHide(*pfb);
        this->isUI = isUI;
        this->pfb = std::move(pfb);
        this->root = std::move(root);
        this->Instantiate(count);
    }
    // Set-up under a new root object named name, placed under parent keeping its world position.
    void CtorWithNewRoot(int count, Template pfb, Place parent, std::string name, bool isUI) {
        if (!pfb) return;
        ShowOrHide(*pfb);
        this->pfb = std::move(pfb);
        this->isUI = isUI;
        engine::Ref<engine::SceneObject> made = engine::SceneObject::Create(std::move(name));
        made->GetTransform().SetParent(parent, true);
        root = made->GetTransform();
        this->Instantiate(count);
    }

    // --- the constructor forms, for the subclasses' constructors ---
    // count 0 when left out; isUI false when left out. The forms without a root take the template's parent, and
    // need the template: MissingObject for none.
    void SetUp(int count, Template pfb, Place parent, std::string name, std::same_as<bool> auto isUI) {
        CtorWithNewRoot(count, std::move(pfb), std::move(parent), std::move(name), isUI);
    }
    void SetUp(int count, Template pfb, Place parent, std::string name) {
        SetUp(count, std::move(pfb), std::move(parent), std::move(name), false);
    }
    void SetUp(int count, Template pfb, Place root, std::same_as<bool> auto isUI) {
        CtorWithRoot(count, std::move(pfb), std::move(root), isUI);
    }
    void SetUp(int count, Template pfb, Place root) { SetUp(count, std::move(pfb), std::move(root), false); }
    void SetUp(int count, Template pfb, std::same_as<bool> auto isUI) {
        Place parent = ParentOf(pfb);
        CtorWithRoot(count, std::move(pfb), std::move(parent), isUI);
    }
    void SetUp(int count, Template pfb) { SetUp(count, std::move(pfb), false); }
    void SetUp(Template pfb, Place parent, std::string name, std::same_as<bool> auto isUI) {
        SetUp(0, std::move(pfb), std::move(parent), std::move(name), isUI);
    }
    void SetUp(Template pfb, Place parent, std::string name) {
        SetUp(0, std::move(pfb), std::move(parent), std::move(name), false);
    }
    void SetUp(Template pfb, Place root, std::same_as<bool> auto isUI) {
        SetUp(0, std::move(pfb), std::move(root), isUI);
    }
    void SetUp(Template pfb, Place root) { SetUp(0, std::move(pfb), std::move(root), false); }
    void SetUp(Template pfb, std::same_as<bool> auto isUI) { SetUp(0, std::move(pfb), isUI); }
    void SetUp(Template pfb) { SetUp(0, std::move(pfb), false); }

    // A new clone of the template under the root; MissingObject when the pool has no template.
    engine::Ref<engine::SceneObject> Clone() const {
        if (!pfb) throw engine::MissingObject("pool: it has no template to clone");
        return engine::Instantiate(pfb, root, !isUI);
    }
    // Lending: active, and last among its siblings in a UI pool.
    void Lend(engine::SceneObject& object) const {
        object.SetActive(true);
        if (isUI) object.GetTransform().SetAsLastSibling();
    }
    // Returning: inactive, under the root, keeping its world position.
    void Park(engine::SceneObject& object) const {
        object.SetActive(false);
        object.GetTransform().SetParent(root, true);
    }

    Template pfb;  // the template every new item is cloned from
    Place root;    // the parent of the pool's objects

private:
    static Place ParentOf(const Template& pfb) {
        if (!pfb) throw engine::MissingObject("pool: no template, so no template parent to use as the root");
        return pfb->GetTransform().Parent();
    }
    // A template in a scene is hidden so that it is not seen beside its clones; a free one (a loaded template) is
    // switched on so that its clones start active.
    static void ShowOrHide(engine::SceneObject& pfb) { pfb.SetActive(!pfb.GetTransform().Parent()); }
};
