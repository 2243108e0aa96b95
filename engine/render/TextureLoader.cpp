#include "engine/render/TextureLoader.h"

#include "engine/core/Failure.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace engine {

bool IsSafeResourcePath(std::string_view path, std::string* reason) {
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (path.empty()) return refuse("is empty");
    if (path.find('\0') != std::string_view::npos) return refuse("holds a NUL");
    if (path.find('\\') != std::string_view::npos) return refuse("holds a backslash");
    if (path.front() == '/') return refuse("is absolute");
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty()) return refuse("has an empty segment");
        if (segment == "." || segment == "..") return refuse("leaves its folder");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

TextureLoader& TextureLoader::Global() {
    static TextureLoader loader(ORVANE_ASSETS_DIR);
    return loader;
}

TextureLoader::TextureLoader(std::filesystem::path root) : root_(std::move(root)) {}

void TextureLoader::Root(std::filesystem::path root) {
    root_ = std::move(root);
    cache_.clear();
}

std::shared_ptr<Texture2D> TextureLoader::Load(std::string_view path) {
    if (auto found = cache_.find(path); found != cache_.end()) return found->second;
    std::string reason;
    if (!IsSafeResourcePath(path, &reason)) {
        Log::Error("texture: path [{}] {}, loading nothing", path, reason);
        return nullptr;
    }
    std::filesystem::path file = root_ / std::filesystem::path(std::string(path) + ".png");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    // A link inside the root may still point out of it.
    const auto canonicalRoot = std::filesystem::weakly_canonical(root_, error);
    const auto canonicalFile = std::filesystem::weakly_canonical(file, error);
    auto [rootEnd, fileAt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), canonicalFile.begin(),
                                           canonicalFile.end());
    if (error || rootEnd != canonicalRoot.end()) {
        Log::Error("texture: [{}] leads outside the assets root, loading nothing", path);
        return nullptr;
    }
    std::optional<PixelBuffer> pixels = ReadPng(file);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<Texture2D>(std::move(*pixels));
    texture->path_ = std::string(path);
    cache_.emplace(std::string(path), texture);
    return texture;
}

}  // namespace engine
