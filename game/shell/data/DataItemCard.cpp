/*
 * Builds a card's reactive values in one of two forms behind the same Base. MyData backs each
 * value with the store under a key made of type name, card id and member, while Simple holds plain
 * in-memory observables. Clone goes from either form to the in-memory one.
 */
#include "game/shell/data/DataItemCard.h"

#include "framework/core/reactive/Observable.h"
#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace Orvane::Data::ItemCard {

Base::Base(std::unique_ptr<IObservable<std::int32_t>> lv, std::unique_ptr<IObservable<std::int32_t>> patch,
           std::unique_ptr<IObservable<std::string>> useSkinId, std::unique_ptr<IObservable<bool>> isUse)
    : lv_(std::move(lv)), patch_(std::move(patch)), useSkinId_(std::move(useSkinId)), isUse_(std::move(isUse)) {}

IObservable<std::int32_t>& Base::patch() const {
    if (!patch_) throw engine::MissingObject("Data.ItemCard: a card data made for a match has no patch");
    return *patch_;
}

namespace {

// Base's constructor is protected; this is the not-saved form.
class Simple final : public Base {
public:
    Simple(std::int32_t lv, std::string useSkinId)
        : Base(std::make_unique<Observable<std::int32_t>>(lv), nullptr,
               std::make_unique<Observable<std::string>>(std::move(useSkinId)),
               std::make_unique<Observable<bool>>(false)) {}
};

// Id "7" and member "lv" give "Orvane.Data.ItemCard.MyData.7.lv"; the kind suffix is not added
// here.
std::string Key(std::string_view id, std::string_view member) {
    return fmt::format("{}.{}.{}", engine::TypeName<MyData>(), id, member);
}

}  // namespace

std::shared_ptr<Base> Base::CreateSimple(std::int32_t lv, std::string useSkinId) {
    return std::make_shared<Simple>(lv, std::move(useSkinId));
}

std::shared_ptr<Base> Base::Clone(const Base& data) {
    // Values are copied out, so later changes to the clone do not reach data or the store.
    return CreateSimple(data.lv().Value(), data.useSkinId().Value());
}

// The id is moved into id_ after Base has been built, so the four keys still see it whole.
MyData::MyData(std::string id)
    : Base(std::make_unique<ObservableLSInt>(Key(id, "lv"), 0), std::make_unique<ObservableLSInt>(Key(id, "patch"), 0),
           std::make_unique<ObservableLSString>(Key(id, "useSkinId"), ""),
           std::make_unique<ObservableLSBool>(Key(id, "isUse"), false)),
      id_(std::move(id)) {}

}  // namespace Orvane::Data::ItemCard
