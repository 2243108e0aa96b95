#pragma once

#include "game/stage/build/BuildCtrler.h"

#include <memory>

namespace engine {
class Rng;
}

namespace Orvane {
struct GameStartConfig;
}

namespace Orvane::PlayStage {

// Makes the five role models of a match from the player's choices: the player at index 0 of its side, the AI
// on the other places with a random role configuration of their side, level 3, the default skin and every
// configured card at a random level of 1 or 2.
// - Draws come from one generator in a fixed order: the escapers' places in order, then the hunter's; per AI
//   place its configuration, then one level per card in configuration order. One seed gives one lineup.
class InitCtrler {
public:
    static constexpr int kEscapers = 4;
    static constexpr int kHunters = 1;
    static constexpr std::int32_t kAILevel = 3;
    static constexpr const char* kAISkin = "default";
    static constexpr const char* kAICardSkin = "1001";

    // The models of a match; rng is the generator of the draws (the game's shared one when omitted).
    // MissingObject without a configuration or without role configurations of a side; InvalidArgument when
    // the card configurations and datas differ in length.
    static BuildCtrler::Config Init(const std::shared_ptr<GameStartConfig>& gsCfg);
    static BuildCtrler::Config Init(const std::shared_ptr<GameStartConfig>& gsCfg, engine::Rng& rng);
};

}  // namespace Orvane::PlayStage
