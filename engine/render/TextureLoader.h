#pragma once

#include "engine/render/Texture2D.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Loads textures from PNG files under the assets root (Resources::Root) by resource path without extension
// ("Image/Icons/coin" reads Image/Icons/coin.png) and keeps them, one texture per path, until Clear or a change of
// the root.
// - Paths are checked and files read as every resource's (Resources::ReadFileBytes): one that could leave the root,
//   or a file reached through a link out of it, gives none with an error in the log; the picture is decoded from the
//   bytes of the file that was checked. A missing file gives none without a log entry (callers that need it say so); a file
//   that is no PNG gives none with an error.
// - Main thread only.
class TextureLoader {
public:
    // The process-wide loader.
    static TextureLoader& Global();

    // The texture of path, loaded on first use; none as described above.
    std::shared_ptr<Texture2D> Load(std::string_view path);
    // Forgets every loaded texture (owners keep theirs).
    void Clear() { cache_.clear(); }

private:
    std::filesystem::path root_;  // the root the cache was filled from
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache_;
};

}  // namespace engine
