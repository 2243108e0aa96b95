#pragma once

#include "framework/core/reactive/DispatchLife.h"
#include "framework/core/reactive/ObservableArray.h"
#include "framework/core/storage/LocalStorageArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// The fixed-length reactive array (ObservableArray) whose elements are also kept in the preference store, through
// a persisted array on name (element keys name + "_A_" + index + suffix, see LocalStorage.h).
// - Building it builds the persisted array and copies each stored element in, telling nobody.
// - Set (and Item writes) tells the handlers first, then stores what element i holds once they are done (a
//   handler's own later write of it, if any). QuiteSet stores too, telling nobody.
// - Reset puts the stored entries back to the default; the values in memory stay and nobody is told.
// - The ILocalStorageArray<T> side is AsLocalStorageArray(), for the reason ObservableLS gives; its Length and
//   indexer are this array's own.
// - Frame-loop thread only.
template <class T>
class ObservableLSArray : public ObservableArray<T> {
public:
    void Set(int i, T t) override {
        Reactive::DispatchScope scope(life_);
        ObservableArray<T>::Set(i, std::move(t));
        if (!scope.Alive()) return;  // a handler destroyed this array
        ls->Item(i, (*this->_values)[static_cast<std::size_t>(i)]);
    }
    void QuiteSet(int i, T t) override {
        ObservableArray<T>::QuiteSet(i, t);
        ls->Item(i, std::move(t));
    }

    // The persisted scalar of element index; IndexOutOfRange outside [0, Length()).
    std::shared_ptr<ILocalStorage<T>> GetILocalStorage(int index) const { return ls->GetILocalStorage(index); }
    void Reset() { ls->Reset(); }

    ILocalStorageArray<T>& AsLocalStorageArray() { return view_; }

protected:
    // NOTE: the kind builds its persisted array and hands it over (see ObservableLS).
    ObservableLSArray(int length, std::string name, std::unique_ptr<ILocalStorageArray<T>> array)
        : ObservableArray<T>(length, std::move(name)), ls(std::move(array)) {
        for (int i = 0; i < length; ++i) ObservableArray<T>::QuiteSet(i, ls->Item(i));
    }

    std::unique_ptr<ILocalStorageArray<T>> ls;  // never replaced

private:
    class View final : public ILocalStorageArray<T> {
    public:
        explicit View(ObservableLSArray& owner) : owner_(owner) {}
        int Length() const override { return owner_.Length(); }
        T Item(int index) const override { return owner_.Item(index); }
        void Item(int index, T value) override { owner_.Item(index, std::move(value)); }
        std::shared_ptr<ILocalStorage<T>> GetILocalStorage(int index) const override {
            return owner_.GetILocalStorage(index);
        }
        void Reset() override { owner_.Reset(); }

    private:
        ObservableLSArray& owner_;
    };

    Reactive::DispatchLife life_;
    View view_{*this};
};

class ObservableLSArrayBool final : public ObservableLSArray<bool> {
public:
    ObservableLSArrayBool(int length, std::string_view name, bool defaultValue = false)
        : ObservableLSArray(length, std::string(name),
                            std::make_unique<LocalStorageArrayBool>(name, length, defaultValue)) {}
};

class ObservableLSArrayInt final : public ObservableLSArray<int32_t> {
public:
    ObservableLSArrayInt(int length, std::string_view name, int32_t defaultValue = 0)
        : ObservableLSArray(length, std::string(name),
                            std::make_unique<LocalStorageArrayInt>(name, length, defaultValue)) {}
};

class ObservableLSArrayFloat final : public ObservableLSArray<float> {
public:
    ObservableLSArrayFloat(int length, std::string_view name, float defaultValue = 0)
        : ObservableLSArray(length, std::string(name),
                            std::make_unique<LocalStorageArrayFloat>(name, length, defaultValue)) {}
};

class ObservableLSArrayString final : public ObservableLSArray<std::string> {
public:
    ObservableLSArrayString(int length, std::string_view name, std::string defaultValue = {})
        : ObservableLSArray(length, std::string(name),
                            std::make_unique<LocalStorageArrayString>(name, length, std::move(defaultValue))) {}
};
