#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <memory>

namespace engine {

// A flat picture in the world (map markers, decals): the sprite, tinted by color, on a quad in the object's
// local x-y plane facing -z, size metres wide and high, unlit. Rotate the object to lay it flat.
// - No sprite: a plain quad of color.
class SpriteRenderer final : public RenderComponent {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white;
    Vector2 size{1, 1};  // metres

    Bounds WorldBounds() const override;
    // What it is drawn with: color (times the material's tint) and the sprite's texture, unlit. Valid until the
    // next call.
    const Material& SpriteMaterial() const;

    BOOST_DESCRIBE_CLASS(SpriteRenderer, (RenderComponent), (sprite, color, size), (), ())

private:
    mutable Material drawn_;
};

ENGINE_TYPE_NAME(SpriteRenderer, "Engine.SpriteRenderer")

}  // namespace engine
