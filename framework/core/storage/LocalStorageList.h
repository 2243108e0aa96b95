#pragma once

#include "framework/core/storage/ILocalStorage.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A growable persisted list: the element count under name + "_L_Count" + "_I" and element i under
// name + "_L_" + i + suffix (see the key scheme in LocalStorage.h).
// - Building the list reads the stored count and rebuilds that many elements, each with the list's default
//   (written where its key is missing); the count itself is not written then. A negative count gives an empty
//   list, and so does a count above kMaxCount (logged: a damaged entry, not millions of elements); the entry keeps
//   its number until the next Add, Pop or Reset writes the real count.
// - Pop and Reset put each removed element's entry back to that element's own default; the keys stay, and a later
//   Add overwrites them.
// - Indexes outside [0, Count()) throw IndexOutOfRange, as does Pop on an empty list; nothing changes then.

template <class T>
class ILocalStorageList {
public:
    virtual ~ILocalStorageList() = default;

    // The number of elements in memory.
    virtual int Count() const = 0;
    // --- the indexer ---
    virtual T Item(int index) const = 0;
    virtual void Item(int index, T value) = 0;
    virtual void Add(T value) = 0;
    virtual T Pop() = 0;
    // The element's scalar itself; a caller that keeps it shares it with the list (and keeps it after a Pop).
    virtual std::shared_ptr<ILocalStorage<T>> GetILocalStorage(int index) const = 0;
    virtual void Reset() = 0;

    T operator[](int index) const { return Item(index); }
};

template <class T>
class LocalStorageList : public ILocalStorageList<T> {
public:
    using Factory = std::shared_ptr<ILocalStorage<T>> (*)(std::string_view name, const T& defaultValue);

    // The largest stored count a list rebuilds; anything above is taken for damage.
    static constexpr int kMaxCount = 100000;

    int Count() const final { return static_cast<int>(list_.size()); }
    T Item(int index) const final { return At(index).Value(); }
    void Item(int index, T value) final { At(index).Set(std::move(value)); }

    // Appends an element holding value (its key may hold an older entry, which is then overwritten) and stores
    // the new count.
    void Add(T value) final {
        AddElement(value);
        ILocalStorage<T>& element = *list_.back();
        if (!Reactive::Equals(element.Value(), value)) element.Set(std::move(value));
        count_.Set(Count());
    }

    // Removes the last element and returns its value; its entry goes back to the element's default.
    T Pop() final {
        if (list_.empty()) throw engine::IndexOutOfRange(fmt::format("storage: Pop of the empty list [{}]", name_));
        std::shared_ptr<ILocalStorage<T>> last = std::move(list_.back());
        list_.pop_back();
        count_.Set(Count());
        T value = last->Value();
        last->Reset();
        return value;
    }

    std::shared_ptr<ILocalStorage<T>> GetILocalStorage(int index) const final {
        At(index);
        return list_[static_cast<std::size_t>(index)];
    }

    // Every element back to its own default, the count to 0, the list emptied.
    void Reset() final {
        for (const auto& element : list_) element->Reset();
        count_.Set(0);
        list_.clear();
    }

    const std::string& Name() const { return name_; }

protected:
    // NOTE: the kind hands its element factory to this constructor (see LocalStorageArray).
    LocalStorageList(std::string_view name, T defaultValue, Factory createLS)
        : count_(std::string(name) + "_L_Count", 0), defaultValue_(std::move(defaultValue)), name_(name),
          createLS_(createLS) {
        const int stored = count_.Value();
        if (stored > kMaxCount) {
            engine::Log::Error(
                "storage: list [{}] claims [{}] elements, more than the [{}] a list may hold; reading it as empty",
                name_, stored, kMaxCount);
            return;
        }
        list_.reserve(static_cast<std::size_t>(stored > 0 ? stored : 0));
        while (Count() < stored) AddElement(defaultValue_);
    }

    template <class Scalar>
    static std::shared_ptr<ILocalStorage<T>> Make(std::string_view name, const T& defaultValue) {
        return std::make_shared<Scalar>(name, defaultValue);
    }

private:
    // Appends the scalar of the next index with value as its default: written when the key is missing, the stored
    // value kept otherwise.
    void AddElement(const T& value) { list_.push_back(createLS_(name_ + "_L_" + std::to_string(Count()), value)); }

    ILocalStorage<T>& At(int index) const {
        if (index < 0 || index >= Count())
            throw engine::IndexOutOfRange(
                fmt::format("storage: index [{}] of list [{}] of [{}] elements", index, name_, Count()));
        return *list_[static_cast<std::size_t>(index)];
    }

    LocalStorageInt count_;  // the stored element count
    std::vector<std::shared_ptr<ILocalStorage<T>>> list_;
    T defaultValue_;  // of the elements rebuilt at construction
    std::string name_;
    Factory createLS_;
};

class LocalStorageListBool final : public LocalStorageList<bool> {
public:
    explicit LocalStorageListBool(std::string_view name, bool defaultValue = false)
        : LocalStorageList(name, defaultValue, &Make<LocalStorageBool>) {}
};

class LocalStorageListInt final : public LocalStorageList<int32_t> {
public:
    explicit LocalStorageListInt(std::string_view name, int32_t defaultValue = 0)
        : LocalStorageList(name, defaultValue, &Make<LocalStorageInt>) {}
};

class LocalStorageListFloat final : public LocalStorageList<float> {
public:
    explicit LocalStorageListFloat(std::string_view name, float defaultValue = 0)
        : LocalStorageList(name, defaultValue, &Make<LocalStorageFloat>) {}
};

class LocalStorageListString final : public LocalStorageList<std::string> {
public:
    explicit LocalStorageListString(std::string_view name, std::string defaultValue = {})
        : LocalStorageList(name, std::move(defaultValue), &Make<LocalStorageString>) {}
};
