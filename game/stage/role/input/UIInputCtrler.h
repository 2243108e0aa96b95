#pragma once

#include "game/stage/role/input/InputCtrler.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Role::Act {

// The input controller of the player's role: the stage HUD's joystick and buttons.
// NOTE: the binding to the HUD's control set comes with the HUD; until then it is the plain controller.
class UIInputCtrler : public InputCtrler {
public:
    BOOST_DESCRIBE_CLASS(UIInputCtrler, (InputCtrler), (), (), ())
};
ENGINE_TYPE_NAME(UIInputCtrler, "Orvane.PlayStage.Role.Act.UIInputCtrler")

}  // namespace Orvane::PlayStage::Role::Act
