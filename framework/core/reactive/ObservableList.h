#pragma once

#include "framework/core/reactive/IObservableList.h"
#include "framework/core/reactive/IndexChangeObservable.h"
#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A growable list of reactive elements: every change, append and pop is dispatched as (index, new, old).
// - Built empty or from the caller's own list, which it adopts without copying: both then share it, and changes
//   made directly to it notify nobody.
template <class T>
class ObservableList : public IndexChangeObservable<T>, public virtual IObservableList<T> {
public:
    using Handler = typename IndexChangeObservable<T>::Handler;
    using Storage = std::vector<T>;

    // --- making: no constructor notifies anybody ---
    ObservableList() : ObservableList(std::string()) {}
    explicit ObservableList(std::string name)
        : IndexChangeObservable<T>(std::move(name)), _values(std::make_shared<Storage>()) {}
    // Adopts data itself; throws engine::MissingObject for none.
    explicit ObservableList(std::shared_ptr<Storage> data) : ObservableList(std::move(data), std::string()) {}
    ObservableList(std::shared_ptr<Storage> data, std::string name)
        : IndexChangeObservable<T>(std::move(name)), _values(std::move(data)) {
        if (!_values) throw engine::MissingObject("observable list: built from none; nothing made");
    }

    // --- elements ---
    T Item(int i) const override { return (*_values)[CheckIndex(i)]; }
    void Item(int i, T value) override { Set(i, std::move(value)); }
    int Count() const final { return static_cast<int>(_values->size()); }
    void Set(int i, T t) override {
        const std::size_t at = CheckIndex(i);
        if (Reactive::Equals<T>((*_values)[at], t)) return;
        T old = std::exchange((*_values)[at], t);
        this->Emit(i, t, old);
    }
    void QuiteSet(int i, T t) override { (*_values)[CheckIndex(i)] = std::move(t); }
    void Add(T value) override {
        _values->push_back(value);
        this->Emit(Count() - 1, value, T{});
    }
    T Pop() override {
        if (_values->empty())
            throw engine::IndexOutOfRange(
                fmt::format("observable list{}: Pop on an empty list; nothing changed", Label()));
        T removed = std::move(_values->back());
        _values->pop_back();
        // Handlers may pop again: the element is returned from this call's own copy.
        this->Emit(Count(), T{}, removed);
        return removed;
    }

protected:
    // The count is read again at every step: a handler may add or pop while it is called.
    void _Init(const Handler& handler) override {
        for (int i = 0; i < Count(); ++i) {
            const T element = (*_values)[static_cast<std::size_t>(i)];
            if (!this->InitCall(handler, i, element)) return;
        }
    }

    std::shared_ptr<Storage> _values;  // shared with the caller when adopted; never none

private:
    std::string Label() const { return this->name.empty() ? std::string() : " " + this->name; }
    std::size_t CheckIndex(int i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= _values->size())
            throw engine::IndexOutOfRange(fmt::format("observable list{}: index [{}] outside 0..{}; nothing changed",
                                                      Label(), i, _values->size()));
        return static_cast<std::size_t>(i);
    }
};
