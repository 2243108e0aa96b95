#pragma once

#include "framework/core/reactive/IObservableArray.h"
#include "framework/core/reactive/IndexChangeObservable.h"
#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A fixed-length array of reactive elements: every change of one element is dispatched as (index, new, old).
// - Built from a length (elements are T's default) or from the caller's own array, which it adopts without
//   copying: both then share it, and writes made directly into it notify nobody.
// - Subclasses (the persisted array) override Set and QuiteSet, calling the base first.
template <class T>
class ObservableArray : public IndexChangeObservable<T>, public virtual IObservableArray<T> {
public:
    using Handler = typename IndexChangeObservable<T>::Handler;
    using Storage = std::vector<T>;

    // --- making: no constructor notifies anybody ---
    explicit ObservableArray(int length) : ObservableArray(length, std::string()) {}
    ObservableArray(int length, std::string name)
        : IndexChangeObservable<T>(std::move(name)), _values(std::make_shared<Storage>(CheckedLength(length))) {}
    // Adopts data itself; throws engine::MissingObject for none.
    explicit ObservableArray(std::shared_ptr<Storage> data) : ObservableArray(std::move(data), std::string()) {}
    ObservableArray(std::shared_ptr<Storage> data, std::string name)
        : IndexChangeObservable<T>(std::move(name)), _values(std::move(data)) {
        if (!_values) throw engine::MissingObject("observable array: built from none; nothing made");
    }

    // --- elements ---
    T Item(int i) const override { return (*_values)[CheckIndex(i)]; }
    void Item(int i, T value) override { Set(i, std::move(value)); }
    int Length() const final { return static_cast<int>(_values->size()); }
    void Set(int i, T t) override {
        const std::size_t at = CheckIndex(i);
        if (Reactive::Equals<T>((*_values)[at], t)) return;
        // NOTE: copy then assign rather than std::exchange, which cannot bind std::vector<bool>'s proxy element.
        T old = (*_values)[at];
        (*_values)[at] = t;
        this->Emit(i, t, old);
    }
    void QuiteSet(int i, T t) override { (*_values)[CheckIndex(i)] = std::move(t); }

protected:
    void _Init(const Handler& handler) override {
        const int length = Length();
        for (int i = 0; i < length && i < Length(); ++i) {
            const T element = (*_values)[static_cast<std::size_t>(i)];
            if (!this->InitCall(handler, i, element)) return;
        }
    }

    std::shared_ptr<Storage> _values;  // shared with the caller when adopted; never none

private:
    static std::size_t CheckedLength(int length) {
        if (length < 0)
            throw engine::InvalidArgument(
                fmt::format("observable array: length [{}] is negative; nothing made", length));
        return static_cast<std::size_t>(length);
    }
    std::size_t CheckIndex(int i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= _values->size())
            throw engine::IndexOutOfRange(fmt::format("observable array{}: index [{}] outside 0..{}; nothing changed",
                                                      this->name.empty() ? "" : " " + this->name, i, _values->size()));
        return static_cast<std::size_t>(i);
    }
};
