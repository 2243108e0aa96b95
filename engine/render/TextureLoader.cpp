#include "engine/render/TextureLoader.h"

#include "engine/res/Resources.h"

namespace engine {

TextureLoader& TextureLoader::Global() {
    static TextureLoader loader;
    return loader;
}

std::shared_ptr<Texture2D> TextureLoader::Load(std::string_view path) {
    if (root_ != Resources::Root()) {
        cache_.clear();
        root_ = Resources::Root();
    }
    if (auto found = cache_.find(path); found != cache_.end()) return found->second;
    const std::filesystem::path file = Resources::FindFile(path, {".png"});
    if (file.empty()) return nullptr;
    std::optional<PixelBuffer> pixels = ReadPng(file);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<Texture2D>(std::move(*pixels));
    texture->path_ = std::string(path);
    cache_.emplace(std::string(path), texture);
    return texture;
}

}  // namespace engine
