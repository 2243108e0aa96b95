/*
 * Loads a card model's starting cooldown and cost from its configuration, and registers the model
 * classes that the card registry looks up by name.
 */
#include "game/shell/model/ModelItemCard.h"

#include "engine/base/Failure.h"

namespace Orvane {

namespace Model::ItemCard {

void Base::Init() {
    if (!config) throw engine::MissingObject("Model.ItemCard: Init needs the card's configuration");
    cooldown.ClearAll();
    cooldown.QuiteSet(static_cast<float>(config->cd));
    cost.ClearAll();
    cost.QuiteSet(config->cost);
}

void Gun::Init() {
    // The base throws on a null config, so a null gunConfig afterwards means the configuration is
    // of another class.
    Base::Init();
    gunConfig = std::dynamic_pointer_cast<const Config::ItemCard::Gun>(config);
}

}  // namespace Model::ItemCard

void RegisterShellModelTypes(engine::ClassRegistry& registry) {
    using namespace Model::ItemCard;
    registry.Add<Base>();
    registry.Add<Rushing>();
    registry.Add<Grenade>();
    registry.Add<Gun>();
    registry.Add<RPG>();
    registry.Add<HighJump>();
    registry.Add<MedicalBox>();
    registry.Add<Drive>();
    registry.Add<Cube>();
}

}  // namespace Orvane
