#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

namespace Orvane::PlayStage {

class RoleBase;

// A role's gun magazine of at most maxBullet bullets with one cooldown. Made by the role's OnCreate.
// NOTE: the magazine's shots, reloads and the hunter's weapon come with the gun; Init only takes the role.
class BulletCtrler {
public:
    static constexpr std::int32_t maxBullet = 4;

    engine::Ref<RoleBase> role;

    void Init(RoleBase& owner);
};

}  // namespace Orvane::PlayStage
