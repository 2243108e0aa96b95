#pragma once

#include "game/stage/card/ItemCardBase.h"
#include "game/stage/hud/InputCollect.h"
#include "game/stage/hud/ItemCardBtn.h"
#include "game/stage/role/input/InputCtrler.h"
#include "game/shell/common/ItemCardType.h"
#include "framework/core/pool/ComponentPool.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <memory>

namespace Orvane::PlayStage {
namespace Role {
class Model;
}
}  // namespace Orvane::PlayStage

namespace Orvane::PlayStage::Role::Act {

// The input controller of the player's role: the stage HUD's joystick and buttons.
// - SetIc binds it to the HUD's control set: the joystick drives the move handlers, the action buttons the jump
//   and attack handlers and the role's own operations, and the buttons a side does not use are hidden.
// - The joystick only steers: its output is normalised, so the role runs at full speed in the stick's direction.
// - Everything it subscribes on the HUD and the role's model is removed when it is destroyed, so a HUD that
//   outlives the role never calls into it.
// - A keyboard on the same role (a KeyInputCtrler beside it) feeds the same lists, so the stick and the keys
//   both work at any moment: the role moves while either is held and stops when both are let go; while a key is
//   held the keys steer, and letting the keys go with the stick still held turns the role back to the stick.
class UIInputCtrler : public InputCtrler {
public:
    std::map<Orvane::ItemCard::Type, engine::Ref<ItemCardBtn>> items;  // the button of each of the role's cards
    engine::Ref<InputCollect> ic;
    bool isShowWeapon = false;  // not read

    ~UIInputCtrler() override;

    // --- binding (the role's set-up) ---
    // Binds the HUD's control set; a second call leaves the first set first.
    void SetIc(const engine::Ref<InputCollect>& collect);
    // One button per card, cloned from the control set's card-button template, in the cards' order.
    void SetItemCards(const ItemCard::Base::Dict& cards);

    // --- shown by the role and the cards ---
    // Shows or hides the fire button (and an escaper's load button) with the role's weapon.
    void ShowWeapon(bool isOn);
    // Shows or hides the button that lets the dragged roles go.
    void ShowReleaseDrag(bool isOn);
    // Shows the dress button with the held disguise's icon.
    void ShowDressItem(std::shared_ptr<const engine::Sprite> sp);

    // --- what the buttons show (also without a control set) ---
    bool isReleaseDragShown() const { return releaseDragShown_; }
    bool isDressItemShown() const { return dressItemShown_; }
    bool isWeaponShown() const { return weaponShown_; }
    const std::shared_ptr<const engine::Sprite>& dressItemSprite() const { return dressItemSp_; }

    // --- the HUD's handlers ---
    using InputCtrler::OnMove;
    // The joystick's output: the move handlers get its direction (zero stays zero) and the frame time.
    void OnMove(engine::Vector2 v);
    void On_jumpBtn_Tap();
    void On_fireBtn_Tap();
    void On_loadBtn_Tap();
    void On_driveBtn_Tap() {}  // the car has its own card button
    void On_dressBtn_Tap();
    void On_releaseBtn_Tap();
    void On_trapBtn_Tap();
    void On_trapCount_VC(const std::int32_t& nv, const std::int32_t& ov);
    // The joystick's press and release.
    void OnStickStart();
    void OnStickEnd();

    // --- the keyboard beside the HUD ---
    // The keys' move input: they start moving, a step of the axes (not normalised), they stop.
    void OnKeyMoveStart();
    void OnKeyMove(float x, float y, float dt);
    void OnKeyMoveEnd();

    BOOST_DESCRIBE_CLASS(UIInputCtrler, (InputCtrler), (), (), ())

protected:
    void OnDestroy() override;

private:
    void Unbind();
    static void Show(const engine::Component* part, bool isOn);

    std::unique_ptr<ComponentPool<ItemCardBtn>> pool_;
    std::shared_ptr<Role::Model> trapModel_;  // whose trapCount is listened to
    bool releaseDragShown_ = false;
    bool dressItemShown_ = false;
    bool weaponShown_ = false;
    std::shared_ptr<const engine::Sprite> dressItemSp_;
    // The two move devices: whether each is held, and the stick's last direction (normalised).
    bool stickOn_ = false;
    bool keysOn_ = false;
    engine::Vector2 stickDir_;
};
ENGINE_TYPE_NAME(UIInputCtrler, "Orvane.PlayStage.Role.Act.UIInputCtrler")

}  // namespace Orvane::PlayStage::Role::Act
