#pragma once

#include "engine/core/Delegate.h"

// Subscriptions to a reactive value: handlers are called with (new value, old value), new first.
// Handlers have identity (engine::Delegate): subscribing the same handler twice keeps one subscription, and Off
// removes the handler equal to the one given, so unsubscribe with a bound member function or the delegate you kept.
template <class T>
class IListenable {
public:
    using Handler = engine::Delegate<void(const T&, const T&)>;

    virtual ~IListenable() = default;

    virtual void On(Handler handler) = 0;
    // Subscribes, then calls the handler once with (current value, current value).
    virtual void OnAndInit(Handler handler) = 0;
    virtual void Off(const Handler& handler) = 0;
    // On when isOn, else Off.
    virtual void Listen(bool isOn, Handler handler) = 0;
    // OnAndInit when isOn, else Off.
    virtual void ListenAndInit(bool isOn, Handler handler) = 0;
    // Drops every handler.
    virtual void ClearListen() = 0;
    // Puts the value back to T's default, telling nobody.
    virtual void ClearValue() = 0;
    // ClearListen, then ClearValue.
    virtual void ClearAll() = 0;
};
