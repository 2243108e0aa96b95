#pragma once

#include "framework/core/pool/ObjectPool.h"

#include <vector>

// The pool every other pool derives from: it creates an item when none is idle and runs hooks on every item lent
// and returned.
// - Hooks: OnCreate makes an item (the base makes T{}), OnGet runs on every lent item, OnRecycle on every returned
//   one and must push it on unuse (the base does; overrides call it, or drop the item on purpose).
// - Failures of a hook reach the caller; when OnGet fails, the item is already recorded as lent.
// - Recycle tests unuse and removes from use by linear search: pools are small.
template <class T>
class BasePool : public ObjectPool<T> {
public:
    BasePool() = default;

    // The top idle item, or a new one from OnCreate; recorded as lent, then OnGet.
    T Get() override {
        T item{};
        if (!this->unuse.empty()) {
            item = this->unuse.back();
            this->unuse.pop_back();
        } else {
            item = OnCreate();
        }
        this->use.push_back(item);
        OnGet(item);
        return item;
    }
    // Nothing when t is idle already; else t leaves use (an item this pool never lent is taken all the same) and
    // goes through OnRecycle.
    void Recycle(const T& t) override {
        if (this->IsIdle(t)) return;
        this->RemoveLent(t);
        OnRecycle(t);
    }
    // OnRecycle for every lent item, first lent first, then nothing is lent. A hook that fails leaves use as it
    // was, so no item is lost.
    void RecycleAll() override {
        const std::vector<T> lent = this->use;
        for (const T& item : lent) OnRecycle(item);
        this->use.clear();
    }

    // Creates count items in advance, each through OnRecycle as if returned; Get lends them last made first. Nothing
    // for 0 or less.
    virtual void Instantiate(int count) {
        for (int i = 0; i < count; ++i) OnRecycle(OnCreate());
    }

protected:
    virtual void OnGet(const T& t) {}
    virtual T OnCreate() { return T{}; }
    virtual void OnRecycle(const T& t) { this->unuse.push_back(t); }
};
