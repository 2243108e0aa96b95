#pragma once

#include "game/shell/config/IdBase.h"

#include <string>

namespace Orvane {

// A configuration that names a resource template; only the game's resource manager reads it.
class PfbBase : public IdBase {
public:
    std::string pfbName;
};

}  // namespace Orvane
