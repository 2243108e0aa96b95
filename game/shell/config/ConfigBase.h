#pragma once

#include "game/shell/config/IdBase.h"

#include <string>

namespace Orvane::Config {

// A configuration with a display name.
class Base : public IdBase {
public:
    std::string name;

    static const std::string& GetName(const Base& cfg) { return cfg.name; }
};

}  // namespace Orvane::Config
