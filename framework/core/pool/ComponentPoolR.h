#pragma once

#include "framework/core/pool/ComponentPool.h"
#include "framework/core/pool/IRecycable.h"
#include "engine/core/Ref.h"

#include <type_traits>
#include <utility>

// A ComponentPool whose items hear when they come back (IRecycable::OnRecycle), one by one or through RecycleAll,
// before they are switched off; items made in advance are not told.
// NOTE: an item destroyed while lent is dropped without being told: its memory may be gone.
template <class T>
class ComponentPoolR : public ComponentPool<T> {
    static_assert(std::is_base_of_v<IRecycable, T>, "ComponentPoolR: T implements IRecycable");

public:
    template <class... A>
        requires(sizeof...(A) > 0)
    explicit ComponentPoolR(A&&... args) {
        // Set up here rather than in ComponentPool's constructor, so that the virtual calls reach this class.
        this->SetUp(std::forward<A>(args)...);
    }

    void Instantiate(int count) override {
        for (int i = 0; i < count; ++i) ComponentPool<T>::OnRecycle(this->OnCreate());
    }

protected:
    void OnRecycle(const engine::Ref<T>& t) override {
        if (t) t->OnRecycle();
        ComponentPool<T>::OnRecycle(t);
    }
};
