#pragma once

#include "engine/core/Delegate.h"
#include "engine/reflect/Box.h"

// One key of an untyped board, read and written as a T. Handlers take the board's untyped (new, old) values.
template <class T>
class IBBCache {
public:
    using Handler = engine::Delegate<void(const engine::Box&, const engine::Box&)>;

    virtual ~IBBCache() = default;

    virtual void On(Handler handler) = 0;
    // Subscribes, then calls the handler with the board's current entry twice; its failure reaches the caller.
    virtual void OnAndInit(Handler handler) = 0;
    virtual void Off(const Handler& handler) = 0;
    // On when isOn, else Off.
    virtual void Listen(bool isOn, Handler handler) = 0;
    // OnAndInit when isOn, else Off.
    virtual void ListenAndInit(bool isOn, Handler handler) = 0;

    virtual T Value() const = 0;
    virtual void Value(T value) = 0;
};
