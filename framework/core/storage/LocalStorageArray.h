#pragma once

#include "framework/core/storage/ILocalStorage.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A fixed number of persisted elements by index, one scalar each under name + "_A_" + index + suffix (see the key
// scheme in LocalStorage.h). The length is not stored.
// - Building the array builds every element in index order: each writes the default when its key is missing and
//   reads its stored value.
// - Indexes outside [0, Length()) throw IndexOutOfRange; nothing is changed or written then.

template <class T>
class ILocalStorageArray {
public:
    virtual ~ILocalStorageArray() = default;

    virtual int Length() const = 0;
    // --- the indexer ---
    // Element index's cached value.
    virtual T Item(int index) const = 0;
    // Set on element index: written when it differs.
    virtual void Item(int index, T value) = 0;
    // The element's scalar itself, shared with the array.
    virtual std::shared_ptr<ILocalStorage<T>> GetILocalStorage(int index) const = 0;
    // Reset of every element, in index order.
    virtual void Reset() = 0;

    T operator[](int index) const { return Item(index); }
};

template <class T>
class LocalStorageArray : public ILocalStorageArray<T> {
public:
    // Makes the scalar of one element on a name (the suffix is appended by the scalar).
    using Factory = std::shared_ptr<ILocalStorage<T>> (*)(std::string_view name, const T& defaultValue);

    int Length() const final { return static_cast<int>(array_.size()); }
    T Item(int index) const final { return At(index).Value(); }
    void Item(int index, T value) final { At(index).Set(std::move(value)); }
    std::shared_ptr<ILocalStorage<T>> GetILocalStorage(int index) const final {
        At(index);
        return array_[static_cast<std::size_t>(index)];
    }
    void Reset() final {
        for (const auto& element : array_) element->Reset();
    }

    const std::string& Name() const { return name_; }

protected:
    // NOTE: the kind hands its element factory to this constructor, where a virtual factory of the kind could not
    // be called yet. A negative length throws InvalidArgument.
    LocalStorageArray(std::string_view name, int length, T defaultValue, Factory createLS)
        : defaultValue_(std::move(defaultValue)), name_(name) {
        if (length < 0)
            throw engine::InvalidArgument(fmt::format("storage: array [{}] of negative length [{}]", name_, length));
        array_.reserve(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) array_.push_back(createLS(name_ + "_A_" + std::to_string(i), defaultValue_));
    }

    template <class Scalar>
    static std::shared_ptr<ILocalStorage<T>> Make(std::string_view name, const T& defaultValue) {
        return std::make_shared<Scalar>(name, defaultValue);
    }

private:
    ILocalStorage<T>& At(int index) const {
        if (index < 0 || index >= Length())
            throw engine::IndexOutOfRange(
                fmt::format("storage: index [{}] of array [{}] of length [{}]", index, name_, Length()));
        return *array_[static_cast<std::size_t>(index)];
    }

    std::vector<std::shared_ptr<ILocalStorage<T>>> array_;  // one scalar per element
    T defaultValue_;
    std::string name_;  // the caller's name
};

class LocalStorageArrayBool final : public LocalStorageArray<bool> {
public:
    LocalStorageArrayBool(std::string_view name, int length, bool defaultValue = false)
        : LocalStorageArray(name, length, defaultValue, &Make<LocalStorageBool>) {}
};

class LocalStorageArrayInt final : public LocalStorageArray<int32_t> {
public:
    LocalStorageArrayInt(std::string_view name, int length, int32_t defaultValue = 0)
        : LocalStorageArray(name, length, defaultValue, &Make<LocalStorageInt>) {}
};

class LocalStorageArrayFloat final : public LocalStorageArray<float> {
public:
    LocalStorageArrayFloat(std::string_view name, int length, float defaultValue = 0)
        : LocalStorageArray(name, length, defaultValue, &Make<LocalStorageFloat>) {}
};

class LocalStorageArrayString final : public LocalStorageArray<std::string> {
public:
    LocalStorageArrayString(std::string_view name, int length, std::string defaultValue = {})
        : LocalStorageArray(name, length, std::move(defaultValue), &Make<LocalStorageString>) {}
};
