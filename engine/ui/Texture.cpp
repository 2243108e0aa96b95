/*
 * Creates textures by resource path and converts them to and from JSON as that path. Texture::Load
 * uses the installed loader if there is one, and otherwise makes a texture that carries only its
 * name; the JSON reader goes through the same call.
 */
#include "engine/ui/Texture.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace engine {

namespace {

Texture::Loader& InstalledLoader() {
    static Texture::Loader loader;
    return loader;
}

// The headless stand-in: a name without pixels.
class NamedTexture final : public Texture {
public:
    // Size 0 x 0 stands for unknown, which Sprite::UvRect answers with the whole texture.
    explicit NamedTexture(std::string_view path) : Texture(std::string(path), 0, 0) {}
};

}  // namespace

Texture::Texture(std::string path, int width, int height) : path_(std::move(path)), width_(width), height_(height) {
    // Zero passes, since it marks an unknown size. The message uses path_ because the path
    // parameter has already been moved from.
    if (width < 0 || height < 0)
        throw InvalidArgument(fmt::format("ui: texture [{}] has a negative size [{} x {}]", path_, width, height));
}

std::shared_ptr<const Texture> Texture::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    // A null from the loader is returned as it is, without falling back to a named texture.
    if (const Loader& loader = InstalledLoader()) return loader(path);
    return std::make_shared<NamedTexture>(path);
}

void Texture::SetLoader(Loader loader) { InstalledLoader() = std::move(loader); }

bool JsonTraits<std::shared_ptr<const Texture>>::Read(const boost::json::value& json,
                                                      std::shared_ptr<const Texture>& value, JsonContext& ctx) {
    if (json.is_null()) {
        value.reset();
        return true;
    }
    const boost::json::string* path = json.if_string();
    if (path == nullptr) {
        // Returning false leaves value untouched, unlike a null, which clears it.
        ctx.KeepDefault("expected a texture path");
        return false;
    }
    value = Texture::Load(std::string_view(*path));
    if (!value && !path->empty()) ctx.Warn(fmt::format("no texture [{}]", std::string_view(*path)));
    return true;
}

boost::json::value JsonTraits<std::shared_ptr<const Texture>>::Write(const std::shared_ptr<const Texture>& value,
                                                                     JsonContext&) {
    if (!value) return nullptr;
    // Only the path is written, so reading it back depends on the loader installed then.
    return boost::json::string(value->Path());
}

}  // namespace engine
