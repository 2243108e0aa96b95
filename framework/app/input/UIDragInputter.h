#pragma once

#include "framework/app/input/InputBase.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/EventHandlers.h"

#include <boost/describe/class.hpp>

namespace InputModule {

// An input source that takes the pointer events of the UI element it sits on: press, release and drag steps.
class UIDragInputter : public InputBase,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    BOOST_DESCRIBE_CLASS(UIDragInputter, (InputBase), (), (), ())
};

ENGINE_TYPE_NAME(UIDragInputter, "InputModule.UIDragInputter")

}  // namespace InputModule
