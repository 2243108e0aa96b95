/*
 * Binds the bool, int32, float and string scalars to the store's typed calls. Each constructor
 * fixes the full key, then Load calls back into the SetPrefs and GetPrefs below; later changes
 * arrive through Set, rereads through Reload.
 */
#include "framework/core/storage/LocalStorage.h"

LocalStorageBool::LocalStorageBool(std::string_view name, bool defaultValue)
    : LocalStorage(std::string(name) + "_B", defaultValue) {
    Load();
}

bool LocalStorageBool::GetPrefs(bool& out) const {
    // A stored 2 reads false; Set(false) then equals the cache and leaves the 2, while Set(true)
    // writes 1.
    out = LocalStorageStore().GetInt(Name()) == 1;
    return true;
}

void LocalStorageBool::SetPrefs(const bool& value) { LocalStorageStore().SetInt(Name(), value ? 1 : 0); }

LocalStorageInt::LocalStorageInt(std::string_view name, int32_t defaultValue)
    : LocalStorage(std::string(name) + "_I", defaultValue) {
    Load();
}

bool LocalStorageInt::GetPrefs(int32_t& out) const {
    out = LocalStorageStore().GetInt(Name());
    // Any integer is a valid value, so Reload always replaces the cache.
    return true;
}

void LocalStorageInt::SetPrefs(const int32_t& value) { LocalStorageStore().SetInt(Name(), value); }

LocalStorageFloat::LocalStorageFloat(std::string_view name, float defaultValue)
    : LocalStorage(std::string(name) + "_F", defaultValue) {
    Load();
}

bool LocalStorageFloat::GetPrefs(float& out) const {
    out = LocalStorageStore().GetFloat(Name());
    return true;
}

void LocalStorageFloat::SetPrefs(const float& value) { LocalStorageStore().SetFloat(Name(), value); }

LocalStorageString::LocalStorageString(std::string_view name, std::string defaultValue)
    : LocalStorage(std::string(name) + "_S", std::move(defaultValue)) {
    // Load works from the base's defaultValue_; the parameter has been moved from by now.
    Load();
}

bool LocalStorageString::GetPrefs(std::string& out) const {
    out = LocalStorageStore().GetString(Name());
    return true;
}

void LocalStorageString::SetPrefs(const std::string& value) { LocalStorageStore().SetString(Name(), value); }

namespace storage_detail {

// Called by LocalStorageEnum::GetPrefs before it returns false; kept names the untouched out,
// which Reload filled from the cache.
void LogUnreadableEnum(const std::string& key, const std::string& text, const std::string& typeName,
                       const std::string& kept) {
    engine::Log::Error("storage: [{}] holds \"{}\", which names no member of {}; using [{}]", key, text, typeName,
                       kept);
}

}  // namespace storage_detail
