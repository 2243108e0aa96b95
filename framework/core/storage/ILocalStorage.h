#pragma once

// What every persisted value offers: ILocalStorage<> the untyped operations, ILocalStorage<T> the value itself.
// - Save, Reload, Reset and Clear act on the value's entry in the preference store (see LocalStorage.h).
// - Value() / Get() read the cached value; Value(v) is Set(v). References returned stay valid while the object
//   lives and until its next change.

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
    virtual const T& Value() const = 0;
    virtual void Value(const T& value) = 0;
    virtual const T& Get() const = 0;
    virtual void Set(const T& value) = 0;
};
