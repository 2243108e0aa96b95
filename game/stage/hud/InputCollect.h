#pragma once

#include "game/stage/hud/DragableBtn.h"
#include "game/stage/hud/ItemCardBtn.h"
#include "game/stage/hud/JoystickArea.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// The stage HUD's touch controls, gathered for the player's input controller; filled in the scene.
class InputCollect : public engine::Behaviour {
public:
    engine::Ref<JoystickArea> joystickA;
    engine::Ref<DragableBtn> jumpBtn;
    engine::Ref<DragableBtn> fireBtn;
    engine::Ref<DragableBtn> loadBtn;
    engine::Ref<DragableBtn> driveBtn;
    engine::Ref<engine::Button> releaseBtn;
    engine::Ref<engine::Button> trapBtn;
    engine::Ref<engine::Text> trapCountTxt;
    engine::Ref<engine::Button> dressBtn;
    engine::Ref<engine::Image> dressIcon;
    engine::Ref<ItemCardBtn> itemCard;  // the template each card's button is cloned from

    BOOST_DESCRIBE_CLASS(InputCollect, (engine::Behaviour),
                         (joystickA, jumpBtn, fireBtn, loadBtn, driveBtn, releaseBtn, trapBtn, trapCountTxt, dressBtn,
                          dressIcon, itemCard),
                         (), ())
};
ENGINE_TYPE_NAME(InputCollect, "Orvane.PlayStage.InputCollect")

}  // namespace Orvane::PlayStage
