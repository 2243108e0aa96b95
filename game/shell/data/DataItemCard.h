#pragma once

#include "framework/core/reactive/IObservable.h"
#include "framework/core/storage/ObservableLS.h"
#include "engine/reflect/TypeName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Orvane::Data::ItemCard {

// One card's data: saved (MyData) or made for one match (CreateSimple, Clone).
// - The reactive values live as long as the data; references to them are valid while it lives.
// - Main thread only.
class Base {
public:
    virtual ~Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    // --- values ---
    IObservable<std::int32_t>& lv() const { return *lv_; }  // level; 0 means not owned
    // The card's fragments; MissingObject for a data made for a match, which has none.
    IObservable<std::int32_t>& patch() const;
    bool HasPatch() const { return patch_ != nullptr; }
    IObservable<std::string>& useSkinId() const { return *useSkinId_; }
    IObservable<bool>& isUse() const { return *isUse_; }  // the card is in a loadout
    bool isUnlock() const { return lv().Value() > 0; }

    // --- data that is not saved ---
    // The given level and skin, isUse false and no patch; writes nothing to the store.
    static std::shared_ptr<Base> CreateSimple(std::int32_t lv, std::string useSkinId);
    // CreateSimple with the level and skin of data.
    static std::shared_ptr<Base> Clone(const Base& data);

protected:
    Base(std::unique_ptr<IObservable<std::int32_t>> lv, std::unique_ptr<IObservable<std::int32_t>> patch,
         std::unique_ptr<IObservable<std::string>> useSkinId, std::unique_ptr<IObservable<bool>> isUse);

private:
    std::unique_ptr<IObservable<std::int32_t>> lv_;
    std::unique_ptr<IObservable<std::int32_t>> patch_;  // null when not saved
    std::unique_ptr<IObservable<std::string>> useSkinId_;
    std::unique_ptr<IObservable<bool>> isUse_;
};

// A card's saved data, keyed "Orvane.Data.ItemCard.MyData.<id>.<member>" + kind suffix; building it writes the
// defaults of absent keys and reads the stored values. One per configured card, made by the card registry.
class MyData final : public Base {
public:
    explicit MyData(std::string id);

    const std::string& id() const { return id_; }

private:
    std::string id_;
};
ENGINE_TYPE_NAME(MyData, "Orvane.Data.ItemCard.MyData")

}  // namespace Orvane::Data::ItemCard
