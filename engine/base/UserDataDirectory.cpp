#include "engine/base/UserDataDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path UserDataDirectory() {
    // A relative $XDG_DATA_HOME is to be ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "orvane";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "orvane";
    return "orvane-data";
}

}  // namespace engine
