#pragma once

#include "framework/core/reactive/IListenable.h"

// A reactive value as its users see it: the declared type of every field or parameter that carries reactive
// state; the concrete class is named only where a value is made or subclassed.
template <class T>
class IObservable : public IListenable<T> {
public:
    // By value: a handler may change the value while the caller still holds what it read.
    virtual T Value() const = 0;
    // A write that changes the value tells the handlers; an equal value changes nothing.
    virtual void Value(T value) = 0;
};
