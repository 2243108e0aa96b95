#pragma once

#include "framework/core/pool/TemplatePool.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <utility>

// Lends whole clones of a template (see TemplatePool for placement and ownership).
// Constructors, each a set-up form of TemplatePool (count and isUI optional):
//     (count, pfb, parent, name, isUI)   under a new root object named name below parent
//     (count, pfb, root, isUI)           under root
//     (count, pfb, isUI)                 under the template's parent
class SceneObjectPool : public TemplatePool<engine::SceneObject> {
public:
    // No template: nothing can be cloned.
    SceneObjectPool() = default;
    template <class... A>
        requires(sizeof...(A) > 0)
    explicit SceneObjectPool(A&&... args) {
        this->SetUp(std::forward<A>(args)...);
    }

protected:
    engine::Ref<engine::SceneObject> OnCreate() override { return Clone(); }
    // MissingObject for an item that is none or destroyed.
    void OnGet(const engine::Ref<engine::SceneObject>& go) override { Lend(*go); }
    // A destroyed item is dropped.
    void OnRecycle(const engine::Ref<engine::SceneObject>& go) override {
        if (!go) return;
        Park(*go);
        BasePool::OnRecycle(go);
    }
};
