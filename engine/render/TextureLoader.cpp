/*
 * Turns a resource path into a shared texture: a cache lookup first, then a checked read, a PNG
 * decode and a new cache entry.
 */
#include "engine/render/TextureLoader.h"

#include "engine/res/Resources.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

TextureLoader& TextureLoader::Global() {
    static TextureLoader loader;
    return loader;
}

std::shared_ptr<Texture2D> TextureLoader::Load(std::string_view path) {
    // A root changed since the last call empties the cache, because the same path may now name
    // another file.
    if (root_ != Resources::Root()) {
        cache_.clear();
        root_ = Resources::Root();
    }
    if (auto found = cache_.find(path); found != cache_.end()) return found->second;
    // Decoded from the bytes of the file that was checked, never opened again by name.
    std::filesystem::path file;
    const std::optional<std::string> bytes = Resources::ReadFileBytes(path, {".png"}, &file);
    // Failures are not cached, so a path that gave none is read again on the next call.
    if (!bytes) return nullptr;
    std::optional<PixelBuffer> pixels =
        DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), file.string());
    if (!pixels) return nullptr;
    auto texture = std::make_shared<Texture2D>(std::move(*pixels));
    texture->path_ = std::string(path);
    cache_.emplace(std::string(path), texture);
    return texture;
}

}  // namespace engine
