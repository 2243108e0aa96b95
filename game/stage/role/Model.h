#pragma once

#include "game/stage/role/Formula.h"
#include "game/stage/role/Gate.h"
#include "game/stage/role/Status.h"
#include "framework/core/reactive/Observable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvane {
namespace Config::Role {
class Base;
}
namespace Data::Role {
class Base;
}
namespace Model::ItemCard {
class Base;
}
}  // namespace Orvane

namespace Orvane::PlayStage::Role {

// The reactive state of one role in a match: identity, fixed stats and every value that changes in play, so that
// the role's views, the AI, the stage rules and the buffs can listen to it. Made by the match build before the
// role object exists; the role takes it in OnCreate.
// - Starting stats come from GlobalConfig::Stage(), the escaper's or the hunter's group.
// - Every field is made by the constructor and never replaced; the reactive ones change their values.
// - Main thread only. Not copyable: handlers refer to the values.
class Model {
public:
    // index within its side; config gives the side (MissingObject when null).
    Model(std::int32_t index, bool isLineupWithPlayer, std::shared_ptr<Data::Role::Base> data,
          std::shared_ptr<const Config::Role::Base> config,
          std::vector<std::shared_ptr<::Orvane::Model::ItemCard::Base>> cards);
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    const std::string identity;  // "Role.E0", "Role.H0"
    const std::int32_t index;
    const std::int32_t maxhp;
    const bool isLineupWithPlayer;
    const std::shared_ptr<Data::Role::Base> data;
    const std::shared_ptr<const Config::Role::Base> config;
    const std::vector<std::shared_ptr<::Orvane::Model::ItemCard::Base>> cards;

    Observable<std::int32_t> hp;
    Observable<std::int32_t> coin;
    Observable<std::int32_t> lockTime;
    FormulaFloatUnsign moveSpeed;  // units per second of walking
    FormulaFloatUnsign jumpSpeed;  // vertical step of a jump's first frame, units
    Observable<float> gravity;     // lowers the vertical step by gravity x frame time each frame
    // The input gates: closers counted (see Gate).
    Gate enableRead;
    Gate enableMove;
    Gate enableJump;
    Gate enableAttack;
    Observable<bool> isDead;
    Observable<bool> isExit;
    Observable<bool> isBeDrag;  // no operation changes it
    Observable<bool> isBeLock;  // no operation changes it
    Observable<bool> isHpZero;
    Observable<Status> status;
    Observable<std::int32_t> trapCount;

    bool isAlive() const { return status.Value() == Status::Alive; }
    bool isKnocked() const { return status.Value() == Status::Knocked; }
};

}  // namespace Orvane::PlayStage::Role
