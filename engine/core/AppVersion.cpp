/*
 * Returns the version the build defines; without that definition compilation stops.
 */
#include "engine/core/AppVersion.h"

#ifndef ORVANE_VERSION
#error "ORVANE_VERSION is set by the build (engine/CMakeLists.txt) from the project version"
#endif

namespace engine {

std::string_view AppVersion() { return ORVANE_VERSION; }

}  // namespace engine
