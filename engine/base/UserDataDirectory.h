#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps the player's data when no --data-dir is given: $XDG_DATA_HOME/orvane, else
// $HOME/.local/share/orvane, else "orvane-data" in the working directory (a bare account with no home).
std::filesystem::path UserDataDirectory();

}  // namespace engine
