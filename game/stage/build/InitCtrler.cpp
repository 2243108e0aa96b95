/*
 * Makes the role models of a match from the player's start configuration. The player's model is
 * built from the chosen role and cards, then each side is filled in order, with the player at
 * index 0 of its own side and random AI models elsewhere. The player's model is shared between
 * cfg.player and its side's list, and BuildCtrler recognises the player by that shared pointer.
 */
#include "game/stage/build/InitCtrler.h"

#include "game/stage/role/Model.h"
#include "game/shell/common/GameStartConfig.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/base/Failure.h"
#include "engine/core/Random.h"
#include "engine/reflect/Enum.h"

#include <fmt/format.h>

#include <vector>

namespace Orvane::PlayStage {

namespace {

using CardModels = std::vector<std::shared_ptr<Model::ItemCard::Base>>;

// An AI model at place index of side: a random configuration of the side, then one random level (1 or 2) per
// configured card, in configuration order.
std::shared_ptr<Role::Model> MakeAI(Lineup side, std::int32_t index, bool isLineupWithPlayer, engine::Rng& rng) {
    // The draws come in a fixed order, the role first and then one per card, so a generator in the
    // same state gives the same AI.
    const auto& configs = side == Lineup::Hunter ? Config::Role::Base::Hunters() : Config::Role::Base::Escapers();
    if (configs.empty())
        throw engine::MissingObject(
            fmt::format("PlayStage.InitCtrler: no role configuration of the side [{}]", engine::EnumName(side)));
    // The upper bound is exclusive: with three configurations the index is 0, 1 or 2, never past
    // the end.
    const auto& config = configs[static_cast<std::size_t>(rng.Range(0, static_cast<int>(configs.size())))];
    CardModels cards;
    for (const auto& card : Config::ItemCard::Base::List())
        cards.push_back(Orvane::ItemCard::Mgr::CreateModel(
            card, Data::ItemCard::Base::CreateSimple(rng.Range(1, 3), InitCtrler::kAICardSkin)));
    return std::make_shared<Role::Model>(index, isLineupWithPlayer,
                                         Data::Role::Base::CreateSimple(InitCtrler::kAILevel, InitCtrler::kAISkin),
                                         config, std::move(cards));
}

}  // namespace

BuildCtrler::Config InitCtrler::Init(const std::shared_ptr<GameStartConfig>& gsCfg) {
    // Uses the shared generator; the other overload lets the caller supply its own.
    return Init(gsCfg, engine::Random::Shared());
}

BuildCtrler::Config InitCtrler::Init(const std::shared_ptr<GameStartConfig>& gsCfg, engine::Rng& rng) {
    if (!gsCfg) throw engine::MissingObject("PlayStage.InitCtrler: Init needs the match's start configuration");
    if (!gsCfg->roleConfig) throw engine::MissingObject("PlayStage.InitCtrler: the start configuration has no role");
    // The loop below reads both lists with one index, so unequal lengths would run past the
    // shorter one.
    if (gsCfg->cardConfigs.size() != gsCfg->cardDatas.size())
        throw engine::InvalidArgument(fmt::format("PlayStage.InitCtrler: [{}] card configurations but [{}] card datas",
                                                  gsCfg->cardConfigs.size(), gsCfg->cardDatas.size()));
    CardModels cards;
    for (std::size_t i = 0; i < gsCfg->cardConfigs.size(); ++i)
        cards.push_back(Orvane::ItemCard::Mgr::CreateModel(gsCfg->cardConfigs[i], gsCfg->cardDatas[i]));

    BuildCtrler::Config cfg;
    cfg.player = std::make_shared<Role::Model>(0, true, gsCfg->roleData, gsCfg->roleConfig, std::move(cards));
    const Lineup playerSide = gsCfg->roleConfig->lineup;
    // Escapers draw from the generator before hunters, and the player's place draws nothing. With
    // four escapers and one hunter, an escaper player leaves three AI escapers and one AI hunter
    // to make; swapping the loops would change what a given seed produces.
    for (std::int32_t i = 0; i < kEscapers; ++i)
        cfg.escapers.push_back(playerSide == Lineup::Escaper && i == 0
                                   ? cfg.player
                                   : MakeAI(Lineup::Escaper, i, playerSide == Lineup::Escaper, rng));
    // The flag passed to MakeAI is true just for AIs on the player's side, here when the player is
    // a hunter.
    for (std::int32_t i = 0; i < kHunters; ++i)
        cfg.hunters.push_back(playerSide == Lineup::Hunter && i == 0
                                  ? cfg.player
                                  : MakeAI(Lineup::Hunter, i, playerSide == Lineup::Hunter, rng));
    return cfg;
}

}  // namespace Orvane::PlayStage
