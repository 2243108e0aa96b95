#pragma once

#include "framework/app/input/IInputListener.h"
#include "framework/app/move/MoveListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <boost/describe/class.hpp>

namespace MoveModule {

// A component that moves a transform by drag input and reports the move to its listener. Subscribe it to an
// input source (InputListener::Listen) to drive it.
class MoveBase : public engine::Behaviour, public InputModule::IInputListener {
public:
    engine::Ref<engine::Transform> mover;  // what is moved; MissingObject from the input handlers when none

    MoveListener& listener() { return listener_; }

    BOOST_DESCRIBE_CLASS(MoveBase, (engine::Behaviour), (mover), (), ())

protected:
    // The moved transform; MissingObject when none or destroyed.
    engine::Transform& Mover() const;

private:
    MoveListener listener_;
};

}  // namespace MoveModule
