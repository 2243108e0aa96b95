/*
 * Gives fragments to a card: reads its saved total and level, works out the new ones, shows the
 * change on a cell and saves. Give does all of this and takes the threshold rule from LevelFor.
 * ThresholdProblem is a separate check of the card configuration that Give does not run itself.
 */
#include "game/screens/cards/CardAward.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/config/ConfigItemCard.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Orvane::UI {

namespace {

constexpr float kBarSeconds = 0.5f;

}  // namespace

// Counting stops at the first threshold above total, so they must ascend. With {10, 30, 60}, a
// total of 35 gives 2; a total of 5 returns level unchanged.
std::int32_t CardAward::LevelFor(const std::vector<std::int32_t>& thresholds, std::int32_t total, std::int32_t level) {
    if (thresholds.empty() || total < thresholds.front()) return level;
    std::int32_t reached = 0;
    for (std::int32_t t : thresholds) {
        if (t > total) break;
        ++reached;
    }
    return reached;
}

std::string CardAward::ThresholdProblem() {
    for (const Config::ItemCard::Base::Ptr& cfg : Config::ItemCard::Base::List()) {
        if (cfg->lvupPieces.empty()) return fmt::format("card {} has no level thresholds", cfg->id);
        // A threshold of 0 would count as reached with no fragments at all.
        if (std::any_of(cfg->lvupPieces.begin(), cfg->lvupPieces.end(), [](std::int32_t t) { return t <= 0; }))
            return fmt::format("card {} has a level threshold of 0 or less", cfg->id);
    }
    return {};
}

engine::Ref<engine::Image> CardAward::Give(std::int32_t id, std::int32_t fragments,
                                           const engine::Ref<engine::SceneObject>& parent, Action onBarEnd) {
    const std::string key = std::to_string(id);
    const std::int32_t old = UIFunctionRealization::GetSaveChange_Patch(key);
    const std::int32_t lv = UIFunctionRealization::GetSaveChange_Lv(key);
    const auto& dict = Config::ItemCard::Base::Dict();
    const auto found = dict.find(key);
    // A card missing from the configuration gets no thresholds and quality 1, so its level stays
    // while its fragments are still saved.
    const std::vector<std::int32_t> t = found != dict.end() ? found->second->lvupPieces : std::vector<std::int32_t>{};
    const std::int32_t quality = found != dict.end() ? found->second->quality : 1;

    engine::Ref<engine::Image> cell = UIFunctionRealization::ImageInstantiateFunction(id, parent, false);
    const std::int32_t total = old + fragments;
    const std::int32_t level = LevelFor(t, total, lv);
    if (cell) {
        engine::Transform& at = cell->GetTransform();
        if (engine::Ref<engine::Text> count = CardViews::Part<engine::Text>(at, "changeImage/countText"))
            count->text = fmt::format("X{}", fragments);
        CardViews::SetSprite(CardViews::Part<engine::Image>(at, "changeImage"),
                             UIFunctionRealization::GetQualityPath(quality));
        // Indexed by the level before the award: with {10, 30, 60} and level 1 the bar runs
        // against 30, and from level 3 on against 60.
        const std::int32_t max =
            t.empty() ? 0 : t[static_cast<std::size_t>(std::clamp<std::int32_t>(lv, 0, std::int32_t(t.size()) - 1))];
        UIFunctionRealization::SliderRateOfProgressAnimatorPlay(cell, old, total, max, 0, std::move(onBarEnd),
                                                                kBarSeconds);
        // The level-up arrow only over a bar that fills.
        CardViews::ShowPart(at, "sliderBJ/arrowsAni", total >= max);
        if (lv == 0 && level >= 1) CardViews::ShowPart(at, "changeImage/newLabel", true);
    }
    // Outside the cell check, so the award is saved even without a cell. onBarEnd is not run in
    // that case, so a caller waiting for it must check the returned cell.
    UIFunctionRealization::SaveChange_Patch(key, total);
    UIFunctionRealization::SaveChange_Lv(key, level);
    return cell;
}

}  // namespace Orvane::UI
