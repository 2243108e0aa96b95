/*
 * Joins each card's record from JsonManager with the numbers fixed in its kind's class and keeps
 * the results as shared, read-only configurations. List and Dict both go through Get, which on its
 * first call has Make build the seven cards and then fills the dictionary from the list, so both
 * hold the same objects. Later calls return the kept set without reading JsonManager again, so
 * records loaded afterwards show only after Reset.
 */
#include "game/shell/config/ConfigItemCard.h"

#include "game/shell/config/ConfigInvalid.h"
#include "game/shell/config/ConfigItemCardKinds.h"
#include "game/shell/config/JsonManager.h"

#include <fmt/format.h>

namespace Orvane::Config::ItemCard {

namespace {

struct Built {
    std::vector<Base::Ptr> list;
    std::map<std::string, Base::Ptr, std::less<>> dict;
};

// Null until Get first succeeds and again after Reset; Get builds exactly when it finds null, so a
// build that threw is tried again.
std::unique_ptr<Built>& State() {
    static std::unique_ptr<Built> built;
    return built;
}

// The kind's class with its fixed numbers, then the values of the card's record.
template <class Kind>
Base::Ptr Make(const char* id, const char* type) {
    const auto& records = JsonManager::GetInstance().ItemCardDict;
    auto found = records.find(id);
    if (found == records.end() || !found->second)
        throw ConfigInvalid(fmt::format("config: [Config/config] has no itemcard record \"{}\" ({})", id, type));
    const ItemCardData& record = *found->second;
    auto cfg = std::make_shared<Kind>();
    cfg->id = id;
    cfg->type = type;
    cfg->cd = record.CD;
    cfg->cost = record.Cost;
    cfg->name = record.Note;
    cfg->lvupPieces = record.PieceCost;
    cfg->quality = record.Quality;
    cfg->useLimit = record.UseType;
    return cfg;
}

const Built& Get() {
    auto& built = State();
    if (!built) {
        // Built aside and kept only when whole, so a missing record leaves nothing half made.
        auto made = std::make_unique<Built>();
        made->list = {
            Make<Rushing>("1001", "Rushing"),   Make<Grenade>("1002", "Grenade"),       Make<RPG>("1003", "RPG"),
            Make<HighJump>("1004", "HighJump"), Make<MedicalBox>("1005", "MedicalBox"), Make<Drive>("1006", "Drive"),
            Make<Cube>("1007", "Cube")};
        for (const auto& cfg : made->list) made->dict.emplace(cfg->id, cfg);
        built = std::move(made);
    }
    return *built;
}

}  // namespace

const std::vector<Base::Ptr>& Base::List() { return Get().list; }

const std::map<std::string, Base::Ptr, std::less<>>& Base::Dict() { return Get().dict; }

const std::vector<std::string>& Base::StandardItem() {
    static const std::vector<std::string> standard{"1001", "1003"};
    return standard;
}

// Destroys the list and the dictionary, so references taken from List or Dict dangle; a copied Ptr
// keeps its card alive.
void Base::Reset() { State().reset(); }

}  // namespace Orvane::Config::ItemCard
