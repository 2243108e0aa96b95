#pragma once

#include "framework/core/reactive/DispatchLife.h"
#include "framework/core/reactive/Observable.h"
#include "framework/core/storage/ILocalStorage.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// A reactive value (Observable) whose value is also kept in the preference store, through a persisted scalar on
// the key name + kind suffix (see the key scheme in LocalStorage.h). Handlers work exactly as on Observable.
// - Building it builds the scalar (the default is written when the key is missing) and starts from the stored
//   value, telling nobody.
// - Set (and Value writes) tells the handlers first and stores after. The store receives what memory holds once the
//   handlers are done: when a handler set the value again, that later value, so store and memory never part.
//   A Set always leaves the store holding the value in memory, also when memory already held it (after QuiteSet,
//   ClearValue, ClearAll or Reset).
// - QuiteSet, ClearValue and ClearAll act on memory only. Save writes nothing; Reload brings the stored value in
//   through Set (telling the handlers when it differs); Reset and Clear act on the store only.
// - The ILocalStorage<T> side is AsLocalStorage(): Observable seals Value and Get, so the one object cannot also
//   derive from ILocalStorage<T>; the view's Value, Get and Set are this value's own.
// - Frame-loop thread only.
template <class T>
class ObservableLS : public Observable<T>, public ILocalStorage<> {
public:
    void Set(T value) override {
        Reactive::DispatchScope scope(life_);
        Observable<T>::Set(std::move(value));
        if (!scope.Alive()) return;  // a handler destroyed this value
        ls_->Set(this->_value);
    }

    void Save() final { ls_->Save(); }
    void Reload() final {
        ls_->Reload();
        Set(ls_->Value());
    }
    void Reset() final { ls_->Reset(); }
    void Clear() final { ls_->Clear(); }

    ILocalStorage<T>& AsLocalStorage() { return view_; }
    // The persisted scalar itself.
    const ILocalStorage<T>& Scalar() const { return *ls_; }

protected:
    // NOTE: the kind builds its scalar and hands it over: a virtual factory could not be called from here.
    ObservableLS(std::string name, std::unique_ptr<ILocalStorage<T>> ls)
        : Observable<T>(ls->Value(), std::move(name)), ls_(std::move(ls)) {}

private:
    class View final : public ILocalStorage<T> {
    public:
        explicit View(ObservableLS& owner) : owner_(owner) {}
        T Value() const override { return owner_.Value(); }
        void Value(T value) override { owner_.Set(std::move(value)); }
        T Get() const override { return owner_.Get(); }
        void Set(T value) override { owner_.Set(std::move(value)); }
        void Save() override { owner_.Save(); }
        void Reload() override { owner_.Reload(); }
        void Reset() override { owner_.Reset(); }
        void Clear() override { owner_.Clear(); }

    private:
        ObservableLS& owner_;
    };

    std::unique_ptr<ILocalStorage<T>> ls_;  // never replaced
    Reactive::DispatchLife life_;           // tells Set that a handler destroyed this value
    View view_{*this};
};

class ObservableLSBool final : public ObservableLS<bool> {
public:
    explicit ObservableLSBool(std::string_view name, bool defaultValue = false)
        : ObservableLS(std::string(name), std::make_unique<LocalStorageBool>(name, defaultValue)) {}
};

class ObservableLSInt final : public ObservableLS<int32_t> {
public:
    explicit ObservableLSInt(std::string_view name, int32_t defaultValue = 0)
        : ObservableLS(std::string(name), std::make_unique<LocalStorageInt>(name, defaultValue)) {}
};

class ObservableLSFloat final : public ObservableLS<float> {
public:
    explicit ObservableLSFloat(std::string_view name, float defaultValue = 0)
        : ObservableLS(std::string(name), std::make_unique<LocalStorageFloat>(name, defaultValue)) {}
};

class ObservableLSString final : public ObservableLS<std::string> {
public:
    explicit ObservableLSString(std::string_view name, std::string defaultValue = {})
        : ObservableLS(std::string(name), std::make_unique<LocalStorageString>(name, std::move(defaultValue))) {}
};

template <engine::DescribedEnum E>
class ObservableLSEnum final : public ObservableLS<E> {
public:
    explicit ObservableLSEnum(std::string_view name, E defaultValue = E{})
        : ObservableLS<E>(std::string(name), std::make_unique<LocalStorageEnum<E>>(name, defaultValue)) {}
};
