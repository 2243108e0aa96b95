#pragma once

#include "framework/core/events/BBCache.h"
#include "framework/core/events/BlackBoard.h"
#include "framework/core/reactive/ValueSemantics.h"
#include "framework/core/storage/ILocalStorage.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/reflect/Box.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// A typed handle on one key of a blackboard (BBCache) whose value is also kept in the preference store through a
// persisted scalar T2 (LocalStorageBool, LocalStorageInt, ...). The board key is the bare name, the store key the
// name plus the kind suffix (see LocalStorage.h).
// - Building it: the handle's default goes onto the board, then the scalar is built (default written when the key
//   is missing), then the stored value goes onto the board; the key's handlers may hear both changes.
// - Set (and Value writes): nothing when equal to the handle's cache (even when someone else changed the board);
//   otherwise the cache, then the store, then the board, whose handlers hear it when it changes the entry.
// - Save writes nothing; Reload brings the stored value in through Set; Reset and Clear act on the store only.
// - Writes made to the board directly under the key are neither stored nor seen by Value.
// WARNING: the board is not owned; it must outlive the handle.
template <class T, class T2>
class LocalStorageBB : public BBCache<T>, public ILocalStorage<T> {
public:
    T Value() const override { return this->_value; }
    void Value(T value) override { Set(std::move(value)); }
    T Get() const final { return this->_value; }
    void Set(T value) final {
        if (Reactive::Equals(this->_value, value)) return;
        this->_value = value;
        _ls.Set(value);
        this->_bb.Set(this->_name, engine::Box(std::move(value)));
    }

    void Save() final { _ls.Save(); }
    void Reload() final {
        _ls.Reload();
        Set(_ls.Value());
    }
    void Reset() final { _ls.Reset(); }
    void Clear() final { _ls.Clear(); }

protected:
    LocalStorageBB(BlackBoard<>& bb, std::string_view name, T defaultValue)
        : BBCache<T>(bb, std::string(name), defaultValue), _ls(name, defaultValue) {
        this->_bb.Set(this->_name, engine::Box(_ls.Value()));
        this->_value = _ls.Value();
    }

    T2 _ls;  // the persisted scalar; never replaced
};

class LocalStorageBBBool final : public LocalStorageBB<bool, LocalStorageBool> {
public:
    LocalStorageBBBool(BlackBoard<>& bb, std::string_view name, bool defaultValue = false)
        : LocalStorageBB(bb, name, defaultValue) {}
};

class LocalStorageBBInt final : public LocalStorageBB<int32_t, LocalStorageInt> {
public:
    LocalStorageBBInt(BlackBoard<>& bb, std::string_view name, int32_t defaultValue = 0)
        : LocalStorageBB(bb, name, defaultValue) {}
};

class LocalStorageBBFloat final : public LocalStorageBB<float, LocalStorageFloat> {
public:
    LocalStorageBBFloat(BlackBoard<>& bb, std::string_view name, float defaultValue = 0)
        : LocalStorageBB(bb, name, defaultValue) {}
};

class LocalStorageBBString final : public LocalStorageBB<std::string, LocalStorageString> {
public:
    LocalStorageBBString(BlackBoard<>& bb, std::string_view name, std::string defaultValue = {})
        : LocalStorageBB(bb, name, std::move(defaultValue)) {}
};
