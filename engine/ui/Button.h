#pragma once

#include "engine/core/Event.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

#include <boost/describe.hpp>

namespace engine {

// A control that runs its click listeners when it is tapped (a left-button press and release over it, with no
// drag in between) while it is interactable.
// - onClick is a plain event: listeners run in the order they were added, a listener added twice runs twice, and
//   removal takes the last equal one (identity through Delegate: bind a member function, or keep the delegate).
//   A listener that throws stops that click's remaining listeners; the event system logs it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Runs the click listeners as a tap does: only while active, enabled and interactable.
    void Press();

    BOOST_DESCRIBE_CLASS(Button, (Selectable), (), (), ())
};

ENGINE_TYPE_NAME(Button, "Engine.Button")

}  // namespace engine
