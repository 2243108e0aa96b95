/*
 * Stores a material's texture in JSON as a resource path and loads it back through TextureLoader;
 * a failed read returns false and leaves value as it was.
 */
#include "engine/render/Material.h"

namespace engine {

bool JsonTraits<std::shared_ptr<Texture2D>>::Read(const boost::json::value& json, std::shared_ptr<Texture2D>& value,
                                                  JsonContext& ctx) {
    if (json.is_null()) {
        value = nullptr;
        return true;
    }
    if (!json.is_string()) {
        ctx.KeepDefault("expected a texture path");
        return false;
    }
    const boost::json::string& path = json.get_string();
    std::shared_ptr<Texture2D> texture = TextureLoader::Global().Load(std::string_view(path.data(), path.size()));
    if (!texture) {
        ctx.Warn(fmt::format("texture [{}] not found", std::string_view(path.data(), path.size())));
        return false;
    }
    value = std::move(texture);
    return true;
}

boost::json::value JsonTraits<std::shared_ptr<Texture2D>>::Write(const std::shared_ptr<Texture2D>& value,
                                                                 JsonContext&) {
    // Only the path is stored, never pixels: a texture without one becomes null, which Read turns
    // into no texture, not into an error.
    if (!value || value->Path().empty()) return nullptr;
    return boost::json::string(value->Path());
}

}  // namespace engine
