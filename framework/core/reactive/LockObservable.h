#pragma once

#include "framework/core/reactive/IObservable.h"
#include "engine/reflect/Box.h"

#include <algorithm>
#include <utility>
#include <vector>

// A gate over a boolean reactive value that several holders can keep at one value (lockRule): any locker puts
// the value at lockRule, and it goes back to the other value only when every locker has released it.
// - Lockers are any values (engine::Box): compared by their own equality (a text, a number), or by identity for
//   types without one; a pointer to the holder is the usual locker.
// - Subscriptions are the gated value's own.
// WARNING: the gated value is not owned; it must outlive the gate.
class LockObservable {
public:
    using Handler = IListenable<bool>::Handler;

    bool lockRule;

    LockObservable(bool lockRule, IObservable<bool>& owner) : lockRule(lockRule), _owner(owner) {}
    LockObservable(const LockObservable&) = delete;
    LockObservable& operator=(const LockObservable&) = delete;

    // value == lockRule: the locker holds the gate and the value is written. Otherwise the locker lets go, and the
    // value is written only when no locker is left. Writes notify only on change.
    void Set(bool value, const engine::Box& locker) {
        auto held = std::find(hash.begin(), hash.end(), locker);
        if (value == lockRule) {
            if (held == hash.end()) hash.push_back(locker);
            _owner.Value(value);
            return;
        }
        if (held != hash.end()) hash.erase(held);
        if (!hash.empty()) return;
        _owner.Value(value);
    }

    bool Value() const { return _owner.Value(); }

    // --- the gated value's own operations ---
    void ClearAll() { _owner.ClearAll(); }
    void ClearListen() { _owner.ClearListen(); }
    void ClearValue() { _owner.ClearValue(); }
    void Listen(bool isOn, Handler handler) { _owner.Listen(isOn, std::move(handler)); }
    void ListenAndInit(bool isOn, Handler handler) { _owner.ListenAndInit(isOn, std::move(handler)); }
    void Off(const Handler& handler) { _owner.Off(handler); }
    void On(Handler handler) { _owner.On(std::move(handler)); }
    void OnAndInit(Handler handler) { _owner.OnAndInit(std::move(handler)); }

private:
    std::vector<engine::Box> hash;  // the current lockers, in order of locking; few, so a list
    IObservable<bool>& _owner;
};
