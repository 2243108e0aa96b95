#pragma once

#include "game/stage/role/input/InputCtrler.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Role::Act {

// The input controller of an AI role: its input follows a path on the navigation mesh.
// NOTE: the path following comes with the AI's navigation; until then it is the plain controller.
class NavInputCtrler : public InputCtrler {
public:
    float lerp = 0.5f;  // how far the facing turns toward the next corner each step, 0..1

    BOOST_DESCRIBE_CLASS(NavInputCtrler, (InputCtrler), (lerp), (), ())
};
ENGINE_TYPE_NAME(NavInputCtrler, "Orvane.PlayStage.Role.Act.NavInputCtrler")

}  // namespace Orvane::PlayStage::Role::Act
