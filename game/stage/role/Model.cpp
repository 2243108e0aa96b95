/*
 * Builds the starting state of one role. The side named by the configuration picks the escaper's
 * or the hunter's group of the global stage settings, and that group supplies HP, coins, speeds
 * and gravity. The identity made from side and index prefixes the names given to the reactive
 * values, so that equal values of different roles can be told apart.
 */
#include "game/stage/role/Model.h"

#include "game/shell/config/ConfigRole.h"
#include "game/shell/startup/GlobalConfig.h"
#include "engine/base/Failure.h"

#include <utility>

namespace Orvane::PlayStage::Role {

namespace {

// Must run before anything else reads the configuration: identity is the first member declared, so
// its initializer comes first and the later dereferences rely on this throw.
const std::shared_ptr<const Config::Role::Base>& Required(const std::shared_ptr<const Config::Role::Base>& config) {
    if (!config) throw engine::MissingObject("PlayStage.Role.Model: a role needs its configuration");
    return config;
}

const GlobalConfig::StageRoleConfig& Side(const Config::Role::Base& config) {
    return config.isHunter() ? GlobalConfig::Stage().hunter : GlobalConfig::Stage().escaper;
}

std::string Identity(const Config::Role::Base& config, std::int32_t index) {
    return std::string("Role.") + (config.isHunter() ? "H" : "E") + std::to_string(index);
}

}  // namespace

Model::Model(std::int32_t index, bool isLineupWithPlayer, std::shared_ptr<Data::Role::Base> data,
             std::shared_ptr<const Config::Role::Base> config,
             std::vector<std::shared_ptr<::Orvane::Model::ItemCard::Base>> cards)
    : identity(Identity(*Required(config), index)), index(index), maxhp(Side(*config).maxHp),
      isLineupWithPlayer(isLineupWithPlayer), data(std::move(data)), config(config), cards(std::move(cards)),
      hp(Side(*config).maxHp, identity + ".hp"), coin(Side(*config).coin, identity + ".coin"),
      lockTime(5, identity + ".lockTime"), moveSpeed(Side(*config).moveSpeed, 0, 0, 1),
      jumpSpeed(Side(*config).jumpSpeed, 0, 0, 1), gravity(Side(*config).gravity), enableRead(identity + ".enableRead"),
      enableMove(identity + ".enableMove"), enableJump(identity + ".enableJump"),
      enableAttack(identity + ".enableAttack"), isDead(false, identity + ".isDead"),
      isExit(false, identity + ".isExit"), isBeDrag(false, identity + ".isBeDrag"),
      isBeLock(false, identity + ".isBeLock"), isHpZero(false, identity + ".isHpZero"),
      status(Status::Alive, identity + ".status"), trapCount(0, identity + ".trapCount") {
    // The formulas build their observables without a name, so the names are filled in here, after
    // the first result has been published.
    moveSpeed.observable.name = identity + ".moveSpeed";
    jumpSpeed.observable.name = identity + ".jumpSpeed";
}

}  // namespace Orvane::PlayStage::Role
