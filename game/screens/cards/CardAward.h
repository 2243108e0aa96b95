#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Orvane::UI {

// Fragments given to one card, as the card packs and the treasure boxes give them: a card cell under a parent
// with the count and the card's frame, the fragment bar counting from the old total to the new one, and the
// card's level raised at its configured thresholds (a card leaving level 0 is new: the cell shows its label).
struct CardAward {
    using Action = std::function<void()>;

    // Saves the new fragment total and level of card id at once; onBarEnd runs when the cell's bar has finished.
    // The cell, or none when the cell template does not load.
    static engine::Ref<engine::Image> Give(std::int32_t id, std::int32_t fragments,
                                           const engine::Ref<engine::SceneObject>& parent, Action onBarEnd);
    // The level a fragment total gives: the number of thresholds reached from the first, or level when the total is
    // below the first threshold.
    static std::int32_t LevelFor(const std::vector<std::int32_t>& thresholds, std::int32_t total, std::int32_t level);
    // What makes the cards unfit for awards (a card without thresholds, or with one of 0 or less); empty when they
    // are fit.
    static std::string ThresholdProblem();
};

}  // namespace Orvane::UI
