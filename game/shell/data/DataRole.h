#pragma once

#include "framework/core/reactive/IObservable.h"
#include "framework/core/storage/ObservableLS.h"
#include "engine/reflect/TypeName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Config::Role {
class Base;
}

namespace Orvane::Data::Role {

// One role's data: saved (MyData) or made for one match (CreateSimple, Clone).
// - The reactive values live as long as the data. Main thread only.
class Base {
public:
    virtual ~Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    IObservable<std::int32_t>& lv() const { return *lv_; }               // 0 means not owned
    IObservable<std::string>& useSkinId() const { return *useSkinId_; }  // the skin the role wears
    bool isUnlock() const { return lv().Value() > 0; }

    // --- data that is not saved; writes nothing to the store ---
    static std::shared_ptr<Base> CreateSimple(std::int32_t lv, std::string useSkinId);
    static std::shared_ptr<Base> Clone(const Base& data);

protected:
    Base(std::unique_ptr<IObservable<std::int32_t>> lv, std::unique_ptr<IObservable<std::string>> useSkinId);

private:
    std::unique_ptr<IObservable<std::int32_t>> lv_;
    std::unique_ptr<IObservable<std::string>> useSkinId_;
};

// One skin's saved ownership, under the role's key beginning, "Skin.", the skin id and ".isUnlock_B".
class Skin {
public:
    Skin(std::string_view roleKey, std::string_view skinId);
    ObservableLSBool isUnlock;
};

// A role's saved data, keyed "Orvane.Data.Role.MyData.<id>.<member>" + kind suffix. Building it writes the
// defaults of absent keys, reads the stored values and owns the "default" skin, whatever the store said; a saved
// skin in use that names no skin of the role is logged and replaced (and saved) by "default". One per configured
// role, made by the role registry.
class MyData final : public Base {
public:
    explicit MyData(std::shared_ptr<const Config::Role::Base> cfg);

    IObservable<std::int32_t>& tp() const { return *tp_; }
    IObservable<std::int32_t>& exp() const { return *exp_; }
    const std::shared_ptr<const Config::Role::Base>& config() const { return cfg_; }

    // --- skins, one per id of the configuration's skinIds, in that order ---
    const std::vector<std::pair<std::string, std::unique_ptr<Skin>>>& skins() const { return skins_; }
    Skin* FindSkin(std::string_view skinId) const;
    // MissingKey for an id the configuration does not list.
    Skin& SkinAt(std::string_view skinId) const;

private:
    void MendUseSkin(const std::string& key);

    std::shared_ptr<const Config::Role::Base> cfg_;
    std::unique_ptr<ObservableLSInt> tp_;
    std::unique_ptr<ObservableLSInt> exp_;
    std::vector<std::pair<std::string, std::unique_ptr<Skin>>> skins_;
};
ENGINE_TYPE_NAME(MyData, "Orvane.Data.Role.MyData")

}  // namespace Orvane::Data::Role
