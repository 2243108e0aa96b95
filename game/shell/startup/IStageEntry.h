#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace Orvane {

struct GameStartConfig;

// The match as the game manager sees it: the road into the play scene and out of it. The stage layer installs
// its one implementation at start-up, from its registration function (GameMgr::InstallStage); the shell knows
// nothing else of the stage.
// - Main thread only. StartStage and TeardownStage come from the game manager's scene flow, ListenStageEnd
//   from the analytics controller when a match's choices are announced.
class IStageEntry {
public:
    // The end of a match as the stage reports it: the member name of the player role's Status then (for the
    // player's own exit or death, still the status from before that change).
    using StageEndHandler = std::function<void(std::string_view status)>;

    virtual ~IStageEntry() = default;

    // Builds and starts the match in the play scene that has just loaded; the match's objects belong to that
    // scene and go with it.
    virtual void StartStage(const std::shared_ptr<GameStartConfig>& config) = 0;
    // Drops what a match keeps beyond its scene (the static registries of the stage), after the play scene has
    // gone. Harmless when no match ran.
    virtual void TeardownStage() = 0;
    // Calls handler once at the end of the match that is starting; the subscription goes with the play scene
    // (a match that never ends calls nothing).
    virtual void ListenStageEnd(StageEndHandler handler) = 0;
};

}  // namespace Orvane
