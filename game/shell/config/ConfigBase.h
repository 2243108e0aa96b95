#pragma once

#include <string>

#include "game/shell/config/IdBase.h"

namespace Orvane::Config {

// A configuration with a display name.
class Base : public IdBase {
public:
    std::string name;

    static const std::string& GetName(const Base& cfg) { return cfg.name; }
};

}  // namespace Orvane::Config
