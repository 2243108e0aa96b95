#pragma once

#include "game/stage/role/input/InputCtrler.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <memory>

namespace Orvane::PlayStage::Role::Act {

// The input controller of the player's role: the stage HUD's joystick and buttons.
// NOTE: the binding to the HUD's control set and its buttons come with the HUD; until then it is the plain
// controller, and the show operations the role calls keep what the buttons are to show.
class UIInputCtrler : public InputCtrler {
public:
    // Shows or hides the button that lets the dragged roles go.
    void ShowReleaseDrag(bool isOn);
    // Shows the dress button with the held disguise's icon.
    void ShowDressItem(std::shared_ptr<const engine::Sprite> sp);

    // --- what the buttons show ---
    bool isReleaseDragShown() const { return releaseDragShown_; }
    bool isDressItemShown() const { return dressItemShown_; }
    const std::shared_ptr<const engine::Sprite>& dressItemSprite() const { return dressItemSp_; }

    BOOST_DESCRIBE_CLASS(UIInputCtrler, (InputCtrler), (), (), ())

private:
    bool releaseDragShown_ = false;
    bool dressItemShown_ = false;
    std::shared_ptr<const engine::Sprite> dressItemSp_;
};
ENGINE_TYPE_NAME(UIInputCtrler, "Orvane.PlayStage.Role.Act.UIInputCtrler")

}  // namespace Orvane::PlayStage::Role::Act
