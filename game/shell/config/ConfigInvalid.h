#pragma once

#include "engine/base/Failure.h"

namespace Orvane {

// The game's configuration cannot be used: the message names the file, the record and what is wrong. Thrown by
// the configuration's loading and checking; the application stops on it before anything is shown.
class ConfigInvalid : public engine::Failure {
public:
    using Failure::Failure;
};

}  // namespace Orvane
