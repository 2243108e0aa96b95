#pragma once

#include "framework/core/reactive/IIndexChangeObservable.h"

#include <type_traits>

// A fixed-length array that tells its handlers of every element change. Indices are checked: outside
// [0, Length()) every access throws engine::IndexOutOfRange before anything changes.
template <class T>
class IObservableArray : public virtual IIndexChangeObservable<T> {
public:
    // --- the indexer ---
    virtual T Item(int i) const = 0;
    // Goes through the virtual Set.
    virtual void Item(int i, T value) = 0;
    // const for records, so that `list[i] = x` does not compile as a write to a temporary.
    std::conditional_t<std::is_class_v<T>, const T, T> operator[](int i) const { return Item(i); }

    virtual int Length() const = 0;
    // Compares with the element, stores, then tells the handlers; an equal value changes nothing.
    virtual void Set(int i, T t) = 0;
    // Stores without comparing and without telling anybody.
    virtual void QuiteSet(int i, T t) = 0;
};
