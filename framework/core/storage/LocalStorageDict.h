#pragma once

#include "framework/core/storage/ILocalStorage.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Persisted elements by string key, one scalar each under name + "_D_" + key + suffix (see the key scheme in
// LocalStorage.h), made on first use. The set of keys is not stored.
// - Building the dictionary touches nothing; the first use of a key builds its element, which writes the default
//   when the store lacks the key and reads the stored value otherwise. Later uses are served from memory.
// - Walking a dictionary visits the elements made in this run, in the order their keys were first used: a range-for
//   yields their values, Scalars() the element scalars. A key used for the first time during a walk makes the
//   walk's next step throw Usage.

template <class T>
class ILocalStorageDict {
public:
    virtual ~ILocalStorageDict() = default;

    // --- the indexer ---
    // The element's cached value; makes the element on the key's first use.
    virtual T Item(std::string_view key) = 0;
    // Set on the element (made on first use): written when it differs.
    virtual void Item(std::string_view key, T value) = 0;
    // The element's scalar itself, made on first use and shared with the dictionary.
    virtual std::shared_ptr<ILocalStorage<T>> GetILocalStorage(std::string_view key) = 0;
    // Reset of every element made so far; stored keys not used in this run keep their values.
    virtual void Reset() = 0;

    T operator[](std::string_view key) { return Item(key); }

    // --- walking, in order of first use ---
    template <bool Scalars>
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = std::conditional_t<Scalars, std::shared_ptr<ILocalStorage<T>>, T>;
        using reference = value_type;

        Iterator() = default;
        reference operator*() const {
            Check();
            if constexpr (Scalars)
                return dict_->ElementAt(index_);
            else
                return dict_->ElementAt(index_)->Value();
        }
        Iterator& operator++() {
            Check();
            ++index_;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

    private:
        friend class ILocalStorageDict;
        Iterator(const ILocalStorageDict* dict) : dict_(dict), version_(dict->Version()) {}
        bool AtEnd() const { return dict_ == nullptr || index_ >= dict_->ElementCount(); }
        void Check() const {
            if (dict_->Version() != version_)
                throw engine::Usage("storage: a dictionary gained a key while it was being walked");
        }

        const ILocalStorageDict* dict_ = nullptr;
        std::size_t index_ = 0;
        std::uint64_t version_ = 0;
    };

    Iterator<false> begin() const { return Iterator<false>(this); }
    std::default_sentinel_t end() const { return {}; }

    // The element scalars, in the same order.
    struct ScalarRange {
        const ILocalStorageDict* dict;
        Iterator<true> begin() const { return Iterator<true>(dict); }
        std::default_sentinel_t end() const { return {}; }
    };
    ScalarRange Scalars() const { return {this}; }

protected:
    virtual std::size_t ElementCount() const = 0;
    virtual const std::shared_ptr<ILocalStorage<T>>& ElementAt(std::size_t index) const = 0;
    // Changes whenever an element is made.
    virtual std::uint64_t Version() const = 0;
};

template <class T>
class LocalStorageDict : public ILocalStorageDict<T> {
public:
    using Factory = std::shared_ptr<ILocalStorage<T>> (*)(std::string_view name, const T& defaultValue);

    T Item(std::string_view key) final { return GetILocalStorage(key)->Value(); }
    void Item(std::string_view key, T value) final { GetILocalStorage(key)->Set(std::move(value)); }
    std::shared_ptr<ILocalStorage<T>> GetILocalStorage(std::string_view key) final {
        if (auto found = index_.find(key); found != index_.end()) return elements_[found->second];
        std::string text(key);
        std::shared_ptr<ILocalStorage<T>> element = createLS_(name_ + "_D_" + text, defaultValue_);
        index_.emplace(std::move(text), elements_.size());
        elements_.push_back(element);
        ++version_;
        return element;
    }
    void Reset() final {
        for (const auto& element : elements_) element->Reset();
    }

    // The number of elements made in this run.
    int Count() const { return static_cast<int>(elements_.size()); }
    const std::string& Name() const { return name_; }

protected:
    // NOTE: the kind hands its element factory to this constructor (see LocalStorageArray).
    LocalStorageDict(std::string_view name, T defaultValue, Factory createLS)
        : defaultValue_(std::move(defaultValue)), name_(name), createLS_(createLS) {}

    template <class Scalar>
    static std::shared_ptr<ILocalStorage<T>> Make(std::string_view name, const T& defaultValue) {
        return std::make_shared<Scalar>(name, defaultValue);
    }

    std::size_t ElementCount() const final { return elements_.size(); }
    const std::shared_ptr<ILocalStorage<T>>& ElementAt(std::size_t index) const final { return elements_[index]; }
    std::uint64_t Version() const final { return version_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<std::shared_ptr<ILocalStorage<T>>> elements_;                       // in order of first use
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;  // key -> position; lookup only
    std::uint64_t version_ = 0;
    T defaultValue_;
    std::string name_;
    Factory createLS_;
};

class LocalStorageDictBool final : public LocalStorageDict<bool> {
public:
    explicit LocalStorageDictBool(std::string_view name, bool defaultValue = false)
        : LocalStorageDict(name, defaultValue, &Make<LocalStorageBool>) {}
};

class LocalStorageDictInt final : public LocalStorageDict<int32_t> {
public:
    explicit LocalStorageDictInt(std::string_view name, int32_t defaultValue = 0)
        : LocalStorageDict(name, defaultValue, &Make<LocalStorageInt>) {}
};

class LocalStorageDictFloat final : public LocalStorageDict<float> {
public:
    explicit LocalStorageDictFloat(std::string_view name, float defaultValue = 0)
        : LocalStorageDict(name, defaultValue, &Make<LocalStorageFloat>) {}
};

class LocalStorageDictString final : public LocalStorageDict<std::string> {
public:
    explicit LocalStorageDictString(std::string_view name, std::string defaultValue = {})
        : LocalStorageDict(name, std::move(defaultValue), &Make<LocalStorageString>) {}
};
