#pragma once

#include <functional>

namespace Orvane::PlayStage {

// The show data the stage hands to the stage video guide panel on a player's first match: onEnd continues the
// match and runs once, when the panel hides. The panel (a home-screen panel) reads it as its VO.
struct StageVideoGuideVO {
    std::function<void()> onEnd;
};

}  // namespace Orvane::PlayStage
