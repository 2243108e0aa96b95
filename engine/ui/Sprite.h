#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A part of a texture that images show, with the borders a sliced image keeps unscaled. Loading belongs to the
// renderer (or the resource layer): it installs the loader; the UI only holds the reference.
// Shared by every image that shows it, and never changed once made.
struct Sprite {
    std::string name;                        // the picture's own name: the last segment of its path
    std::string path;                        // the resource path it was loaded from ("" when made in code)
    std::shared_ptr<const Texture> texture;  // none: a plain white picture
    Rect rect;                               // pixels of the texture it covers; empty: the whole texture
    Vector4 border;                          // pixels kept unscaled when sliced: left, bottom, right, top
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;  // pixels of the texture per unit of a canvas at 100 reference pixels

    // Pixels: the rect's size, or the texture's when the rect is empty (zero when neither is known).
    Vector2 Size() const;
    // The rect within the texture in 0..1 (y up); the whole texture when the texture's size is not known.
    Rect UvRect() const;

    // --- making and loading ---
    // A sprite covering all of texture.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, std::string name = {});
    // path -> sprite, or none when there is no such picture.
    using Loader = std::function<std::shared_ptr<const Sprite>(std::string_view path)>;
    // None for an empty path; else what the installed loader gives. Without one, a sprite covering the texture
    // that Texture::Load gives for the same path.
    static std::shared_ptr<const Sprite> Load(std::string_view path);
    // An empty loader puts the default back.
    static void SetLoader(Loader loader);
};

ENGINE_TYPE_NAME(Sprite, "Engine.Sprite")

// Template fields hold a sprite as its resource path: "Home/ItemCard/1001"; null or "" for none.
template <>
struct JsonTraits<std::shared_ptr<const Sprite>> {
    static bool Read(const boost::json::value& json, std::shared_ptr<const Sprite>& value, JsonContext& ctx);
    static boost::json::value Write(const std::shared_ptr<const Sprite>& value, JsonContext& ctx);
};

}  // namespace engine
