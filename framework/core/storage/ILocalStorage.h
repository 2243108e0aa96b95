#pragma once

// What every persisted value offers: ILocalStorage<> the untyped operations, ILocalStorage<T> the value itself.
// - Save, Reload, Reset and Clear act on the value's entry in the preference store (see LocalStorage.h).
// - Value() / Get() read the cached value; Value(v) is Set(v). Values go by value, as the reactive values pass
//   theirs, so that one object can serve as both (see LocalStorageBB).

template <class T = void>
class ILocalStorage;

template <>
class ILocalStorage<void> {
public:
    virtual ~ILocalStorage() = default;

    virtual void Save() = 0;
    virtual void Reload() = 0;
    virtual void Reset() = 0;
    virtual void Clear() = 0;
};

template <class T>
class ILocalStorage : public ILocalStorage<> {
public:
    virtual T Value() const = 0;
    virtual void Value(T value) = 0;
    virtual T Get() const = 0;
    virtual void Set(T value) = 0;
};
