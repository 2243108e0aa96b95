#pragma once

#include "framework/core/pool/BasePool.h"
#include "engine/base/Failure.h"

#include <memory>
#include <type_traits>

// A pool of collections of T2 (lists, sets, maps), lent by shared pointer, that come back emptied: a borrower gets
// an empty collection with the capacity its earlier borrowers grew.
template <class T, class T2>
class ColletPool : public BasePool<std::shared_ptr<T>> {
    static_assert(std::is_same_v<typename T::value_type, T2>, "ColletPool: T is a collection of T2");
    static_assert(std::is_default_constructible_v<T>, "ColletPool: T needs a parameterless constructor");

public:
    ColletPool() = default;

protected:
    std::shared_ptr<T> OnCreate() override { return std::make_shared<T>(); }
    // MissingObject for a collection returned as none.
    void OnRecycle(const std::shared_ptr<T>& t) override {
        if (!t) throw engine::MissingObject("ColletPool: a collection was returned as none");
        t->clear();
        BasePool<std::shared_ptr<T>>::OnRecycle(t);
    }
};
