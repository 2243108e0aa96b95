#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

namespace engine {

// Clips what lies below its object to the rectangle of the graphic on the same object: the parts outside are not
// drawn and take no pointer events. Without an enabled graphic on its object it clips nothing.
// NOTE: the renderer clips to the rectangle (a scissor), not to the shape of the graphic's sprite.
class Mask : public UIBehaviour {
public:
    Mask() : UIBehaviour(UiPart::Mask) {}

    // false: the graphic that defines the mask is not drawn (it still takes pointer events).
    bool showMaskGraphic = true;

    BOOST_DESCRIBE_CLASS(Mask, (UIBehaviour), (showMaskGraphic), (), ())
};

ENGINE_TYPE_NAME(Mask, "engine.Mask")

}  // namespace engine
