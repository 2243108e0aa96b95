#pragma once

#include "framework/core/pool/BasePool.h"
#include "engine/base/Failure.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"

#include <memory>
#include <type_traits>

// What an InfoPool lends: the scene object a record describes, and in derived records whatever its owner keeps
// with it.
class IPoolInfo {
public:
    virtual ~IPoolInfo() = default;
    engine::Ref<engine::Transform> tsf;  // set by the pool's CreateInfo; OnGet and OnRecycle rely on it
};

// A pool of records, each around one clone of a template kept under the pool's root: a lent record's object is
// active, an idle one's inactive under root. Records are lent by shared pointer.
// - A subclass builds the record for a new clone in CreateInfo and must set its tsf.
// - Nothing is made in advance; clones keep their world pose when placed under root.
template <class TInfo>
class InfoPool : public BasePool<std::shared_ptr<TInfo>> {
    static_assert(std::is_base_of_v<IPoolInfo, TInfo>, "InfoPool: TInfo derives from IPoolInfo");

public:
    InfoPool(engine::Ref<engine::SceneObject> pfb, engine::Ref<engine::Transform> root)
        : pfb(std::move(pfb)), root(std::move(root)) {}

protected:
    // MissingObject for a record that is none or whose object is gone.
    void OnGet(const std::shared_ptr<TInfo>& info) override { ObjectOf(info).SetActive(true); }
    // MissingObject (from the clone) when the pool has no template.
    std::shared_ptr<TInfo> OnCreate() override {
        engine::Ref<engine::SceneObject> clone = engine::Instantiate(pfb, root, true);
        return CreateInfo(clone->GetTransform());
    }
    void OnRecycle(const std::shared_ptr<TInfo>& info) override {
        engine::SceneObject& object = ObjectOf(info);
        BasePool<std::shared_ptr<TInfo>>::OnRecycle(info);
        object.SetActive(false);
        object.GetTransform().SetParent(root, true);
    }
    virtual std::shared_ptr<TInfo> CreateInfo(engine::Ref<engine::Transform> tsf) = 0;

    engine::Ref<engine::SceneObject> pfb;  // cloned for every new record
    engine::Ref<engine::Transform> root;   // parent of the pool's objects

private:
    static engine::SceneObject& ObjectOf(const std::shared_ptr<TInfo>& info) {
        if (!info) throw engine::MissingObject("InfoPool: a record is none");
        return info->tsf->Owner();
    }
};
