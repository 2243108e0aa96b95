#pragma once

#include <cstdint>

namespace Orvane {

// The saved number of treasure boxes won ("treasureBoxCounts_S": the decimal text of 0 to 4; empty is 0).
struct UIInteractionCall {
    static constexpr std::int32_t kMaxBoxes = 4;

    // The saved count; a text that is not a count from 0 to 4 reads 0, with an error in the log.
    static std::int32_t GetBoxCount();
    // Adds length boxes to the saved count, at most 4 in all.
    static void Exit(std::int32_t length);
    static void Entrance() {}
};

}  // namespace Orvane
