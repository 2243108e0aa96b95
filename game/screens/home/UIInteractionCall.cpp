/*
 * Keeps the number of treasure boxes as decimal text in the preference store. Exit builds on
 * GetBoxCount, so a damaged value counts as 0 and is then overwritten with a valid one.
 */
#include "game/screens/home/UIInteractionCall.h"

#include "game/screens/home/UIFunctionRealization.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Orvane {

std::int32_t UIInteractionCall::GetBoxCount() {
    const std::string saved = UIFunctionRealization::GetPlayerPrefsFunction(UISaveDifferentiateType::treasureBoxCounts);
    if (saved.empty()) return 0;
    std::int32_t count = 0;
    const auto [end, error] = std::from_chars(saved.data(), saved.data() + saved.size(), count);
    // Text left after the digits, as in 3x, is refused, and so is a number out of range, such as
    // 7.
    if (error != std::errc() || end != saved.data() + saved.size() || count < 0 || count > kMaxBoxes) {
        engine::Log::Error("home: saved treasureBoxCounts [{}] is no box count, reading 0", saved);
        return 0;
    }
    return count;
}

void UIInteractionCall::Exit(std::int32_t length) {
    // 3 saved and 2 added give 4; a negative length stops at 0.
    const std::int32_t count = std::clamp(GetBoxCount() + length, 0, kMaxBoxes);
    UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::treasureBoxCounts, std::to_string(count));
}

}  // namespace Orvane
