#pragma once

#include "framework/core/reactive/IObservable.h"

#include <cstdint>

namespace Orvane {

// The tutorial as the game manager keeps it: made once in the controller step by the factory the screens' layer
// installs (GameMgr::InstallGuide), alive for the whole run. The shell knows nothing else of it.
// - Main thread only.
class IGuideCtrler {
public:
    virtual ~IGuideCtrler() = default;

    // The saved progress; none once the tutorial has ended (the stored value stays).
    virtual const IObservable<std::int32_t>* step() const = 0;
    // Ends the tutorial for the rest of the run: it listens to no screen and its overlay goes.
    virtual void Dispose() = 0;
};

}  // namespace Orvane
