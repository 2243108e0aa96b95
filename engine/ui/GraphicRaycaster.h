#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

namespace engine {

// Lets the graphics of the canvas on the same object take pointer events: the event system raycasts only the
// graphics whose nearest canvas has an enabled raycaster (a nested canvas needs one of its own). See EventSystem
// for the order of hits.
class GraphicRaycaster : public UIBehaviour {
public:
    GraphicRaycaster() : UIBehaviour(UiPart::Raycaster) {}

    // Graphics turned away from the camera (their front facing away from it) take no hits.
    bool ignoreReversedGraphics = true;

    BOOST_DESCRIBE_CLASS(GraphicRaycaster, (UIBehaviour), (ignoreReversedGraphics), (), ())
};

ENGINE_TYPE_NAME(GraphicRaycaster, "Engine.GraphicRaycaster")

}  // namespace engine
