#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>

namespace engine {

enum class ImageType : std::uint8_t {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // the sprite's borders kept at their size, the middle stretched
    Filled,  // part of the picture shown, by fillMethod and fillAmount
};
BOOST_DESCRIBE_ENUM(ImageType, Simple, Sliced, Filled)

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
BOOST_DESCRIBE_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

// fillOrigin values per fill method.
enum class OriginHorizontal : std::uint8_t { Left, Right };
BOOST_DESCRIBE_ENUM(OriginHorizontal, Left, Right)
enum class OriginVertical : std::uint8_t { Bottom, Top };
BOOST_DESCRIBE_ENUM(OriginVertical, Bottom, Top)
enum class Origin90 : std::uint8_t { BottomLeft, TopLeft, TopRight, BottomRight };
BOOST_DESCRIBE_ENUM(Origin90, BottomLeft, TopLeft, TopRight, BottomRight)
enum class Origin180 : std::uint8_t { Bottom, Left, Top, Right };
BOOST_DESCRIBE_ENUM(Origin180, Bottom, Left, Top, Right)
enum class Origin360 : std::uint8_t { Bottom, Right, Top, Left };
BOOST_DESCRIBE_ENUM(Origin360, Bottom, Right, Top, Left)

// A sprite (or plain colour without one) over the rectangle.
// - Filled: fillAmount (0..1) of the picture shows: a strip from the origin edge (horizontal, vertical), or a
//   sector swept about the centre (360), an edge's middle (180) or a corner (90), clockwise or not. The sector's
//   angles are those of the picture's own square, so half a fill covers half the picture whatever its shape.
// - preserveAspect (simple and filled) keeps the sprite's proportions inside the rectangle, placed by the pivot.
class Image : public Graphic {
public:
    Image() = default;

    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;  // sliced: draw the middle
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;         // a member of the origin enum of fillMethod; others count as 0
    float fillAmount = 1;       // clamped to 0..1 when drawn
    bool fillClockwise = true;  // radial fills

    // Sizes the rectangle to the sprite's pixels in canvas units, its anchors drawn together at anchorMin.
    // Nothing without a sprite of known size; Usage on an object with a plain transform.
    void SetNativeSize();
    // The sprite's size in canvas units (zero without one).
    Vector2 PreferredSize() const override;
    bool LayoutInputsChanged() const override { return seenSprite_ != sprite.get() || seenSize_ != SpriteSize(); }
    void KeepLayoutInputs() override {
        seenSprite_ = sprite.get();
        seenSize_ = SpriteSize();
    }

    void PopulateMesh(UiMeshBuilder& mesh, const engine::Rect& rect) const override;
    const Texture* MainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }
    // The part of rect the picture covers: all of it, or the sprite's proportions kept when preserveAspect asks.
    engine::Rect DrawingRect(const engine::Rect& rect) const;

private:
    Vector2 SpriteSize() const { return sprite ? sprite->Size() / PixelsPerUnit(100.0f) : Vector2::zero; }
    // What the last layout pass that read its sizes saw.
    const Sprite* seenSprite_ = nullptr;
    Vector2 seenSize_{};

    // Sprite pixels per canvas unit on this image's canvas.
    float PixelsPerUnit(float referencePixelsPerUnit) const;
    void SlicedMesh(UiMeshBuilder& mesh, const engine::Rect& rect) const;
    void FilledMesh(UiMeshBuilder& mesh, const engine::Rect& rect) const;

    BOOST_DESCRIBE_CLASS(Image, (Graphic),
                         (sprite, type, preserveAspect, fillCenter, fillMethod, fillOrigin, fillAmount, fillClockwise),
                         (), ())
};

ENGINE_TYPE_NAME(Image, "Engine.Image")

}  // namespace engine
