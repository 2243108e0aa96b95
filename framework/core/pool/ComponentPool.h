#pragma once

#include "framework/core/pool/TemplatePool.h"
#include "engine/base/Failure.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

// Lends the T of each clone of a template (see TemplatePool for placement and ownership). The template must carry
// a T on its own object: without one a new clone gives no item, which is recorded as lent and then fails to lend
// with MissingObject.
// Constructors: those of SceneObjectPool, with the template given either as its object pfb or as its T component
// cpm (then the template is cpm's object and its parent the parent of cpm's transform; MissingObject for none):
//     (count, cpm | pfb, parent, name, isUI)   (count, cpm | pfb, root, isUI)   (count, cpm | pfb, isUI)
// with count and isUI optional.
template <class T>
class ComponentPool : public TemplatePool<T> {
    static_assert(std::is_base_of_v<engine::Component, T>, "ComponentPool: T is a component type");

public:
    // No template: nothing can be cloned.
    ComponentPool() = default;
    template <class... A>
        requires(sizeof...(A) > 0)
    explicit ComponentPool(A&&... args) {
        SetUp(std::forward<A>(args)...);
    }

protected:
    using typename TemplatePool<T>::Template;
    using typename TemplatePool<T>::Place;

    // The set-up forms of TemplatePool, and the same with the template given by its component.
    using TemplatePool<T>::SetUp;
    using Cpm = engine::Ref<T>;
    void SetUp(int count, Cpm cpm, Place parent, std::string name, std::same_as<bool> auto isUI) {
        SetUp(count, ObjectOf(cpm), std::move(parent), std::move(name), isUI);
    }
    void SetUp(int count, Cpm cpm, Place parent, std::string name) {
        SetUp(count, ObjectOf(cpm), std::move(parent), std::move(name));
    }
    void SetUp(int count, Cpm cpm, Place root, std::same_as<bool> auto isUI) {
        SetUp(count, ObjectOf(cpm), std::move(root), isUI);
    }
    void SetUp(int count, Cpm cpm, Place root) { SetUp(count, ObjectOf(cpm), std::move(root)); }
    void SetUp(int count, Cpm cpm, std::same_as<bool> auto isUI) { SetUp(count, ObjectOf(cpm), isUI); }
    void SetUp(int count, Cpm cpm) { SetUp(count, ObjectOf(cpm)); }
    void SetUp(Cpm cpm, Place parent, std::string name, std::same_as<bool> auto isUI) {
        SetUp(ObjectOf(cpm), std::move(parent), std::move(name), isUI);
    }
    void SetUp(Cpm cpm, Place parent, std::string name) { SetUp(ObjectOf(cpm), std::move(parent), std::move(name)); }
    void SetUp(Cpm cpm, Place root, std::same_as<bool> auto isUI) { SetUp(ObjectOf(cpm), std::move(root), isUI); }
    void SetUp(Cpm cpm, Place root) { SetUp(ObjectOf(cpm), std::move(root)); }
    void SetUp(Cpm cpm, std::same_as<bool> auto isUI) { SetUp(ObjectOf(cpm), isUI); }
    void SetUp(Cpm cpm) { SetUp(ObjectOf(cpm)); }

    engine::Ref<T> OnCreate() override { return this->Clone()->template GetComponent<T>(); }
    void OnGet(const engine::Ref<T>& cpm) override { this->Lend(cpm->Owner()); }
    // A destroyed item is dropped.
    void OnRecycle(const engine::Ref<T>& cpm) override {
        if (!cpm) return;
        BasePool<engine::Ref<T>>::OnRecycle(cpm);
        this->Park(cpm->Owner());
    }

private:
    static Template ObjectOf(const engine::Ref<T>& cpm) {
        if (!cpm) throw engine::MissingObject("ComponentPool: the template component is none or destroyed");
        return Template(cpm->Owner());
    }
};
