#pragma once

#include <string_view>

namespace engine {

// The application's version ("0.1.0"), taken from the build's project version.
std::string_view AppVersion();

}  // namespace engine
