#pragma once

#include "framework/core/events/BlackBoard.h"
#include "framework/core/events/IBBCache.h"
#include "framework/core/reactive/ValueSemantics.h"
#include "engine/reflect/Box.h"

#include <string>
#include <utility>

// A typed handle on one key of an untyped board.
// - Building it writes its default to the board entry (the key's handlers hear it when that changes the entry).
// - Value reads the handle's own cached value, not the board; a write that differs from the cache updates the
//   cache and the board. Two handles on one key therefore each keep their own cache.
// - Subscriptions go to the board under the key, so handlers hear every change of the key, whoever makes it.
// - Subclasses (the persisted board entry) override Value and use the protected fields directly.
// WARNING: the board is not owned; it must outlive the handle.
template <class T>
class BBCache : public IBBCache<T> {
public:
    using Handler = typename IBBCache<T>::Handler;

    BBCache(BlackBoard<>& bb, std::string name) : BBCache(bb, std::move(name), T{}) {}
    BBCache(BlackBoard<>& bb, std::string name, T defaultValue)
        : _bb(bb), _name(std::move(name)), _value(std::move(defaultValue)) {
        _bb.Set(_name, engine::Box(_value));
    }
    BBCache(const BBCache&) = delete;
    BBCache& operator=(const BBCache&) = delete;
    ~BBCache() override = default;

    // --- subscribing: the board's operations under this key ---
    void On(Handler handler) final { _bb.On(_name, std::move(handler)); }
    void OnAndInit(Handler handler) final { _bb.OnAndInit(_name, std::move(handler)); }
    void Off(const Handler& handler) final { _bb.Off(_name, handler); }
    void Listen(bool isOn, Handler handler) final { _bb.Listen(isOn, _name, std::move(handler)); }
    void ListenAndInit(bool isOn, Handler handler) final { _bb.ListenAndInit(isOn, _name, std::move(handler)); }

    // --- value ---
    T Value() const override { return _value; }
    void Value(T value) override {
        if (Reactive::Equals(_value, value)) return;
        _value = value;
        _bb.Set(_name, engine::Box(std::move(value)));
    }

protected:
    BlackBoard<>& _bb;
    std::string _name;
    T _value;
};
