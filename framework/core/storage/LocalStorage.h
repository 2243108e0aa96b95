#pragma once

#include "framework/core/reactive/ValueSemantics.h"
#include "framework/core/storage/ILocalStorage.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/TypeName.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Persisted scalars: one typed value with a name and a default, kept in the preference store, cached in memory
// and written through on every change.
//
// The key scheme, a stored format (saved games depend on it byte for byte). name is the caller's name, index the
// element's position in decimal from 0, key the caller's dictionary key; the parts are joined with nothing
// escaped, so keeping names apart is the callers' business:
//     scalar                      name + suffix               "GuideCtrler.step_I"
//     persisted reactive value    name + suffix               "Orvane.DataMgr.isSound_B"
//     persisted board entry       name + suffix               (the board itself uses the bare name)
//     array element               name + "_A_" + index + suffix
//     list count                  name + "_L_Count" + "_I"     "HVALUE_L_Count_I"
//     list element                name + "_L_" + index + suffix "HVALUE_L_0_I"
//     dictionary entry            name + "_D_" + key + suffix  "Orvane.DataMgr.timerDict_D_createDate_I"
// with the kind suffix last: "_B" bool (integer 1 or 0), "_I" int32, "_F" float, "_S" string, "_E" enum (its
// member name). Nothing else is stored: no list of keys, no lengths, no version.
//
// - Building a scalar writes the default when the store lacks the key, then reads the stored value; afterwards
//   the store always holds the key. Reads never touch the store; only a change of value writes.
// - Several scalars may share a key; each has its own cache and sees another's writes only when built or
//   reloaded.
// - The framework never asks the store to commit; the engine commits at the end of each frame.
// - Main thread only.

// Persisted scalar of one kind; the kinds below fix how it is written and read.
template <class T>
class LocalStorage : public ILocalStorage<T> {
public:
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    // --- value ---
    T Value() const final { return value_; }
    void Value(T value) final { Set(std::move(value)); }
    T Get() const final { return value_; }
    // Writes the value when it differs from the cache (Reactive::Equals: NaN equals NaN, 0 equals -0); otherwise
    // touches nothing.
    void Set(T value) final {
        if (Reactive::Equals(value_, value)) return;
        SetPrefs(value);  // first: a write the store refuses leaves the cache as it was
        value_ = std::move(value);
    }
    // The cached value without a copy; valid until the next change.
    const T& Cached() const { return value_; }

    // --- store ---
    // Writes nothing in any state: every change was written when it was made.
    void Save() final { Set(value_); }  // equal to the cache: returns before writing
    // Reads the entry again; an entry that cannot be read as T is logged and leaves the cache as it was.
    void Reload() final {
        T read = value_;
        if (GetPrefs(read)) value_ = std::move(read);
    }
    // Set of the default: written only when the cache differs from it.
    void Reset() final { Set(defaultValue_); }
    // Deletes the key. The cache keeps its value, so a Set of that same value (or a Save) leaves the key absent.
    void Clear() final { LocalStorageStore().DeleteKey(name_); }

    // The full key, kind suffix included.
    const std::string& Name() const { return name_; }
    const T& DefaultValue() const { return defaultValue_; }

protected:
    LocalStorage(std::string key, T defaultValue)
        : defaultValue_(defaultValue), value_(std::move(defaultValue)), name_(std::move(key)) {}

    // Each kind's constructor ends with this: the default is written when the key is missing, then the entry is
    // read into the cache.
    // NOTE: not done by this constructor, where the kind's GetPrefs and SetPrefs could not be called yet.
    void Load() {
        if (!LocalStorageStore().HasKey(name_)) SetPrefs(defaultValue_);
        Reload();
    }

    // Reads this kind's entry under Name() into out; false (logged) when the entry cannot be read as T.
    virtual bool GetPrefs(T& out) const = 0;
    // Writes this kind's entry under Name().
    virtual void SetPrefs(const T& value) = 0;

private:
    T defaultValue_;
    T value_;           // every read is served from here
    std::string name_;  // the full key as stored
};

// A bool stored as the integer 1 or 0; any stored integer other than 1 reads false (and stays in the store
// until the next change).
class LocalStorageBool final : public LocalStorage<bool> {
public:
    explicit LocalStorageBool(std::string_view name, bool defaultValue = false);

protected:
    bool GetPrefs(bool& out) const override;
    void SetPrefs(const bool& value) override;
};

class LocalStorageInt final : public LocalStorage<int32_t> {
public:
    explicit LocalStorageInt(std::string_view name, int32_t defaultValue = 0);

protected:
    bool GetPrefs(int32_t& out) const override;
    void SetPrefs(const int32_t& value) override;
};

// A float kept bit for bit (NaN payloads, -0).
class LocalStorageFloat final : public LocalStorage<float> {
public:
    explicit LocalStorageFloat(std::string_view name, float defaultValue = 0);

protected:
    bool GetPrefs(float& out) const override;
    void SetPrefs(const float& value) override;
};

class LocalStorageString final : public LocalStorage<std::string> {
public:
    explicit LocalStorageString(std::string_view name, std::string defaultValue = {});

protected:
    bool GetPrefs(std::string& out) const override;
    void SetPrefs(const std::string& value) override;
};

namespace storage_detail {
// Logs an enumeration entry that names no member: the value in use and the store are left as they are.
void LogUnreadableEnum(const std::string& key, const std::string& text, const std::string& typeName,
                       const std::string& kept);
}  // namespace storage_detail

// An enumeration member stored as its name (a value with no member as its decimal number), read back
// case-sensitively. A stored text that names nothing (saved data from elsewhere, a damaged file, a deleted key)
// is logged as an error: a new scalar then starts from its default and a Reload keeps the cache, and the store
// keeps the text until the next change.
template <engine::DescribedEnum E>
class LocalStorageEnum final : public LocalStorage<E> {
public:
    explicit LocalStorageEnum(std::string_view name, E defaultValue = E{})
        : LocalStorage<E>(std::string(name) + "_E", defaultValue) {
        this->Load();
    }

protected:
    bool GetPrefs(E& out) const override {
        std::string text = LocalStorageStore().GetString(this->Name());
        if (auto member = engine::EnumParse<E>(text)) {
            out = *member;
            return true;
        }
        storage_detail::LogUnreadableEnum(this->Name(), text, engine::ReadableTypeName<E>(), engine::EnumName(out));
        return false;
    }
    void SetPrefs(const E& value) override { LocalStorageStore().SetString(this->Name(), engine::EnumName(value)); }
};
