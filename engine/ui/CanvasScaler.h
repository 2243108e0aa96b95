#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace engine {

enum class ScaleMode : std::uint8_t {
    ConstantPixelSize,    // one canvas unit is scaleFactor pixels
    ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};
BOOST_DESCRIBE_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// How many screen pixels one unit of a screen-space root canvas on the same object covers. With
// ScaleWithScreenSize the canvas keeps its reference width (match 0), its reference height (match 1) or a
// logarithmic blend of both (the game: 1334 x 750 matched to height), so a layout made at the reference resolution
// fits any screen. Read by the canvas's layout pass; world-space canvases ignore it.
class CanvasScaler : public UIBehaviour {
public:
    CanvasScaler() : UIBehaviour(UiPart::Other) {}

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                        // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize, pixels
    float matchWidthOrHeight = 0;                 // 0 keeps the width, 1 the height; clamped to 0..1
    float referencePixelsPerUnit = 100;           // sprite pixels that make one canvas unit

    // The factor for a screen (or camera rectangle) of this size; 1 for a size, reference or factor that is not
    // positive and finite.
    float Factor(Vector2 screenSize) const;

    BOOST_DESCRIBE_CLASS(CanvasScaler, (UIBehaviour),
                         (uiScaleMode, scaleFactor, referenceResolution, matchWidthOrHeight, referencePixelsPerUnit),
                         (), ())
};

ENGINE_TYPE_NAME(CanvasScaler, "Engine.CanvasScaler")

}  // namespace engine
