#pragma once

#include "framework/app/input/InputListener.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeName.h"

namespace InputModule {

// An input source on a scene object; receivers subscribe to its listener, which lives as long as the component.
class InputBase : public engine::Behaviour {
public:
    InputListener& listener() { return listener_; }

private:
    InputListener listener_;
};

}  // namespace InputModule
