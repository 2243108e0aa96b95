#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

namespace engine {

// Clips what lies below its object to its own rectangle, with no graphic needed (the viewport of a scroll view):
// the parts outside are not drawn and take no pointer events.
class RectMask2D : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(UiPart::RectMask) {}

    BOOST_DESCRIBE_CLASS(RectMask2D, (UIBehaviour), (), (), ())
};

ENGINE_TYPE_NAME(RectMask2D, "engine.RectMask2D")

}  // namespace engine
