#pragma once

#include "framework/core/reactive/IIndexChangeObservable.h"

#include <type_traits>

// A growable list that tells its handlers of every element change, append and pop. Indices are checked: outside
// [0, Count()) every access throws engine::IndexOutOfRange before anything changes.
template <class T>
class IObservableList : public virtual IIndexChangeObservable<T> {
public:
    // --- the indexer ---
    virtual T Item(int i) const = 0;
    // Goes through the virtual Set.
    virtual void Item(int i, T value) = 0;
    // const for records, so that `list[i] = x` does not compile as a write to a temporary.
    std::conditional_t<std::is_class_v<T>, const T, T> operator[](int i) const { return Item(i); }

    virtual int Count() const = 0;
    // Compares with the element, stores, then tells the handlers; an equal value changes nothing.
    virtual void Set(int i, T t) = 0;
    // Stores without comparing and without telling anybody.
    virtual void QuiteSet(int i, T t) = 0;
    // Appends, then tells the handlers (Count() - 1, value, T's default).
    virtual void Add(T value) = 0;
    // Removes the last element, tells the handlers (its former index, T's default, element) and returns it.
    virtual T Pop() = 0;
};
