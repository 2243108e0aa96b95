#pragma once

#include "framework/core/pool/IObjectPool.h"

#include <algorithm>
#include <concepts>
#include <vector>

// The plain pool: it only keeps what it is given and creates nothing. Idle items wait on a stack, so Get lends the
// item that came back last.
// - T is a value the pool can compare (a handle, a shared pointer, a number): items are told apart with ==, and
//   T{} is the empty value an empty pool lends.
// - The pool keeps every item it was given for its whole life, lent ones in use, idle ones in unuse; no operation
//   drops one.
// - An item returned while it is idle already is ignored, so it is never lent twice.
// - Single-threaded (the frame loop). Not copyable: owners share a pool through a pointer.
template <class T>
    requires std::equality_comparable<T> && std::default_initializable<T>
class ObjectPool : public IObjectPool<T> {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The top idle item, or T{} when none is idle; either way recorded as lent.
    T Get() override {
        T item{};
        if (!unuse.empty()) {
            item = unuse.back();
            unuse.pop_back();
        }
        use.push_back(item);
        return item;
    }
    // Takes t back: out of use (its first entry, when it is there) onto the idle stack. Nothing when t is idle.
    void Recycle(const T& t) override {
        if (IsIdle(t)) return;
        RemoveLent(t);
        unuse.push_back(t);
    }
    // Every lent item onto the idle stack, first lent first, so the item lent last is lent first again.
    void RecycleAll() override {
        unuse.insert(unuse.end(), use.begin(), use.end());
        use.clear();
    }

    // --- reading, for owners and tests ---
    int LentCount() const { return static_cast<int>(use.size()); }
    int IdleCount() const { return static_cast<int>(unuse.size()); }

protected:
    bool IsIdle(const T& t) const { return std::find(unuse.begin(), unuse.end(), t) != unuse.end(); }
    void RemoveLent(const T& t) {
        auto found = std::find(use.begin(), use.end(), t);
        if (found != use.end()) use.erase(found);
    }

    std::vector<T> use;    // lent, in the order they were lent
    std::vector<T> unuse;  // idle; back() is the top of the stack
};
