#pragma once

#include "engine/core/math/Color.h"
#include "engine/reflect/Json.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureLoader.h"

#include <boost/describe.hpp>

#include <memory>

namespace engine {

// How a surface looks: a colour, an optional texture and a tint, lit by the scene's directional and ambient light
// or drawn flat. Drawn with blending, after the opaque surfaces, when color.a * tint.a is below 1.
// Shared through std::shared_ptr: renderers that share one change together (see RenderComponent::GetMaterial).
struct Material {
    Color color = Color::white;
    Color tint = Color::white;               // multiplies color: effects (hits, disguises) change it and back
    std::shared_ptr<Texture2D> mainTexture;  // none: plain colour; in JSON its resource path
    bool lit = true;                         // false: colour and texture as they are, no light

    // color * tint.
    Color FinalColor() const { return color * tint; }
    bool Transparent() const { return FinalColor().a < 1.0f; }
};
BOOST_DESCRIBE_STRUCT(Material, (), (color, tint, mainTexture, lit))

}  // namespace engine

// A texture field reads and writes its resource path (TextureLoader::Global); a texture made in code or a render
// texture has no path and is written as null.
template <>
struct engine::JsonTraits<std::shared_ptr<engine::Texture2D>> {
    static bool Read(const boost::json::value& json, std::shared_ptr<Texture2D>& value, JsonContext& ctx);
    static boost::json::value Write(const std::shared_ptr<Texture2D>& value, JsonContext& ctx);
};
