#pragma once

#include <memory>

namespace Orvane {

struct GameStartConfig;

// The match as the game manager sees it: the road into the play scene and out of it. The stage layer installs
// its one implementation at start-up, from its registration function (GameMgr::InstallStage); the shell knows
// nothing else of the stage.
// - Main thread only. Both calls come from the game manager's scene flow.
class IStageEntry {
public:
    virtual ~IStageEntry() = default;

    // Builds and starts the match in the play scene that has just loaded; the match's objects belong to that
    // scene and go with it.
    virtual void StartStage(const std::shared_ptr<GameStartConfig>& config) = 0;
    // Drops what a match keeps beyond its scene (the static registries of the stage), after the play scene has
    // gone. Harmless when no match ran.
    virtual void TeardownStage() = 0;
};

}  // namespace Orvane
