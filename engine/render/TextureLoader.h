#pragma once

#include "engine/render/Texture2D.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Loads textures from PNG files under the assets root by resource path without extension ("Image/Icons/coin"
// reads assets/Image/Icons/coin.png) and keeps them for the run, one texture per path.
// - Paths stay inside the root: absolute paths, "..", ".", empty segments, backslashes and NUL give none with an
//   error in the log. A missing file gives none without a log entry (callers that need it say so); a file that is
//   no PNG gives none with an error.
// - Main thread only.
class TextureLoader {
public:
    // The process-wide loader, rooted at the build's assets directory.
    static TextureLoader& Global();

    explicit TextureLoader(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    // Changes the root and forgets what was loaded (tests point it at their own assets).
    void Root(std::filesystem::path root);

    // The texture of path, loaded on first use; none as described above.
    std::shared_ptr<Texture2D> Load(std::string_view path);
    // Forgets every loaded texture (owners keep theirs).
    void Clear() { cache_.clear(); }

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache_;
};

// True when path is a resource path that stays inside the assets root (see TextureLoader); why not in reason.
bool IsSafeResourcePath(std::string_view path, std::string* reason = nullptr);

}  // namespace engine
