/*
 * Builds sprites from textures, works out their size and texture coordinates, and converts them to
 * and from JSON as resource paths. Reading a path goes through Sprite::Load, which asks the
 * installed loader or else wraps the result of Texture::Load in a sprite covering all of it. The
 * loader is one process-wide slot that SetLoader replaces.
 */
#include "engine/ui/Sprite.h"

#include <fmt/format.h>

namespace engine {

namespace {

// A function-local static is built on first use, so a loader can be installed even during static
// initialisation.
Sprite::Loader& InstalledLoader() {
    static Sprite::Loader loader;
    return loader;
}

std::string_view LastSegment(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

Vector2 Sprite::Size() const {
    // A rect with only one positive side counts as empty and falls through to the texture's size.
    if (rect.width > 0 && rect.height > 0) return rect.size();
    if (texture) return {float(texture->Width()), float(texture->Height())};
    return Vector2::zero;
}

Rect Sprite::UvRect() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0 || rect.width <= 0 || rect.height <= 0)
        return {0, 0, 1, 1};
    float w = float(texture->Width());
    float h = float(texture->Height());
    // For a 200 x 100 texture, the rect (50, 25, 100, 50) gives (0.25, 0.25, 0.5, 0.5).
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        // The path, name and size are read before the texture pointer is moved into the sprite
        // below. Without a given name, "Home/ItemCard/1001" yields "1001".
        sprite->path = texture->Path();
        sprite->name = name.empty() ? std::string(LastSegment(texture->Path())) : std::move(name);
        sprite->rect = Rect(0, 0, float(texture->Width()), float(texture->Height()));
    } else {
        sprite->name = std::move(name);
    }
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    // A loader's null is the final answer; the texture fallback runs only when no loader is
    // installed.
    if (const Loader& loader = InstalledLoader()) return loader(path);
    std::shared_ptr<const Texture> texture = Texture::Load(path);
    if (!texture) return nullptr;
    return Create(std::move(texture));
}

void Sprite::SetLoader(Loader loader) { InstalledLoader() = std::move(loader); }

bool JsonTraits<std::shared_ptr<const Sprite>>::Read(const boost::json::value& json,
                                                     std::shared_ptr<const Sprite>& value, JsonContext& ctx) {
    if (json.is_null()) {
        value.reset();
        return true;
    }
    const boost::json::string* path = json.if_string();
    if (path == nullptr) {
        ctx.KeepDefault("expected a sprite path");
        return false;
    }
    value = Sprite::Load(std::string_view(*path));
    // An empty path is a valid way to say none, so only a non-empty path that finds nothing is
    // warned about.
    if (!value && !path->empty()) ctx.Warn(fmt::format("no sprite [{}]", std::string_view(*path)));
    return true;
}

boost::json::value JsonTraits<std::shared_ptr<const Sprite>>::Write(const std::shared_ptr<const Sprite>& value,
                                                                    JsonContext&) {
    if (!value) return nullptr;
    return boost::json::string(value->path);
}

}  // namespace engine
