#pragma once

#include "engine/reflect/Json.h"
#include "engine/reflect/TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A picture the renderer can draw, named by its resource path (a PNG under assets/, without extension). The UI
// keeps only this reference: the pixels and their GPU copy belong to the renderer, which installs the loader that
// knows the sizes, and may derive from this class for pictures it fills at run time (render targets).
// Shared by every image that shows it; never changed by the UI.
class Texture {
public:
    Texture() = default;
    // InvalidArgument for a negative size.
    Texture(std::string path, int width, int height);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Path() const { return path_; }
    // Pixels; 0 when not known (a headless run without the renderer's loader).
    int Width() const { return width_; }
    int Height() const { return height_; }

    // --- loading ---
    // path -> texture, or none when there is no such picture. The renderer installs one that reads the PNG.
    using Loader = std::function<std::shared_ptr<const Texture>(std::string_view path)>;
    // None for an empty path; else what the installed loader gives. Without one (headless), a texture of unknown
    // size that names path.
    static std::shared_ptr<const Texture> Load(std::string_view path);
    // An empty loader puts the headless default back.
    static void SetLoader(Loader loader);

protected:
    std::string path_;
    int width_ = 0;
    int height_ = 0;
};

ENGINE_TYPE_NAME(Texture, "Engine.Texture")

// Template fields hold a texture as its resource path: "Image/Stage/Bg"; null or "" for none.
template <>
struct JsonTraits<std::shared_ptr<const Texture>> {
    static bool Read(const boost::json::value& json, std::shared_ptr<const Texture>& value, JsonContext& ctx);
    static boost::json::value Write(const std::shared_ptr<const Texture>& value, JsonContext& ctx);
};

}  // namespace engine
