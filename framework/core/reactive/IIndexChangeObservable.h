#pragma once

#include "engine/core/Delegate.h"

// Subscriptions to an indexed collection: handlers are called with (index, new value, old value) for every change
// of one element. Handler identity as for reactive values (engine::Delegate).
template <class T>
class IIndexChangeObservable {
public:
    using Handler = engine::Delegate<void(int, const T&, const T&)>;

    virtual ~IIndexChangeObservable() = default;

    virtual void On(Handler handler) = 0;
    // Subscribes, then calls the handler once for every element with (index, element, element).
    virtual void OnAndInit(Handler handler) = 0;
    virtual void Off(const Handler& handler) = 0;
    // On when isOn, else Off.
    virtual void Listen(bool isOn, Handler handler) = 0;
    // OnAndInit when isOn, else Off.
    virtual void ListenAndInit(bool isOn, Handler handler) = 0;
};
