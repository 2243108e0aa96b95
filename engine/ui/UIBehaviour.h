#pragma once

#include "engine/core/Behaviour.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace engine {

// What a UI component is to the walks over a canvas (layout, drawing, raycasting): told by a tag, so that a walk
// looks at each component once instead of trying a cast per kind.
enum class UiPart : std::uint8_t {
    Other,
    Canvas,
    Raycaster,
    Graphic,
    CanvasGroup,
    Mask,              // clips what is below it to its graphic's rectangle
    RectMask,          // clips what is below it to its own rectangle
    LayoutController,  // layout groups and size fitters
};

// Base of the UI's components.
class UIBehaviour : public Behaviour {
public:
    UiPart Part() const { return part_; }

protected:
    explicit UIBehaviour(UiPart part) : part_(part) {}

private:
    UiPart part_;

    BOOST_DESCRIBE_CLASS(UIBehaviour, (Behaviour), (), (), ())
};

}  // namespace engine
