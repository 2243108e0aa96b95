#pragma once

#include "engine/core/math/Rect.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

#include <boost/describe.hpp>

#include <memory>

namespace engine {

// A texture over the rectangle, any texture: a picture by path, or one the renderer fills (a render target showing
// a 3D preview). uvRect picks the part shown, in 0..1 of the texture.
class RawImage : public Graphic {
public:
    RawImage() = default;

    std::shared_ptr<const Texture> texture;  // none: plain colour
    engine::Rect uvRect{0, 0, 1, 1};

    // Sizes the rectangle to the shown part of the texture in pixels, anchors drawn together at anchorMin. Nothing
    // without a texture of known size; Usage on an object with a plain transform.
    void SetNativeSize();

    void PopulateMesh(UiMeshBuilder& mesh, const engine::Rect& rect) const override;
    const Texture* MainTexture() const override { return texture.get(); }

    BOOST_DESCRIBE_CLASS(RawImage, (Graphic), (texture, uvRect), (), ())
};

ENGINE_TYPE_NAME(RawImage, "Engine.RawImage")

}  // namespace engine
