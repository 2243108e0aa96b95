/*
 * Mounts the card's weapon and tells the player's input about it once the mount has worked.
 */
#include "game/stage/card/Gun.h"

#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/UIInputCtrler.h"

namespace Orvane::PlayStage::ItemCard {

void Gun::Init() {
    Base::Init();
    gunModel = std::dynamic_pointer_cast<Orvane::Model::ItemCard::Gun>(model);
}

bool Gun::Execute(engine::Vector2) {
    if (role->weapon) return false;
    isShowWeapon = !isShowWeapon;
    role->ShowWeapon(isShowWeapon, CardTypeName(), SkinId());
    // role->weapon is what proves the mount. The flag goes back to false, or the next use would
    // flip it to hiding and report success.
    if (isShowWeapon && !role->weapon) {
        isShowWeapon = false;
        role->ShowWeapon(false, CardTypeName(), SkinId());
        return false;
    }
    if (role->isPlayer)
        if (auto input = role->Owner().GetComponent<Role::Act::UIInputCtrler>()) input->ShowWeapon(isShowWeapon);
    return true;
}

}  // namespace Orvane::PlayStage::ItemCard
