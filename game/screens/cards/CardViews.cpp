/*
 * Turns card data into what the card screens show. SetIcon builds a path from the card id and
 * hands it to SetSprite, which loads and assigns the picture; the rest compute a path, a text or a
 * number.
 */
#include "game/screens/cards/CardViews.h"

#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/base/Log.h"
#include "engine/ui/Sprite.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orvane::UI {

void CardViews::SetSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    if (!image) return;
    std::shared_ptr<const engine::Sprite> sprite = engine::Sprite::Load(path);
    if (!sprite) engine::Log::Warning("cards: sprite [{}] not found", path);
    // Assigned even when loading failed, so the previous card's picture does not stay.
    image->sprite = std::move(sprite);
}

void CardViews::SetIcon(const engine::Ref<engine::Image>& image, const std::string& id) {
    if (!image) return;
    SetSprite(image, UIFunctionRealization::resourcesPath() + "ItemCard/" + id);
    // Needs the new sprite in place, since the size comes from it.
    image->SetNativeSize();
}

std::string CardViews::QualityPath(const Model::ItemCard::Base& model) {
    return UIFunctionRealization::GetQualityPath(model.config ? model.config->quality : 1);
}

std::string CardViews::LevelText(std::int32_t level) { return fmt::format("{}级", level); }

// The model's config must be set. With {10, 30, 60}, level 1 needs 30 and level 5 still 60.
std::int32_t CardViews::Needed(const Model::ItemCard::Base& model, std::int32_t level) {
    const std::vector<std::int32_t>& t = model.config->lvupPieces;
    if (t.empty()) return 0;
    return t[static_cast<std::size_t>(std::clamp<std::int32_t>(level, 0, static_cast<std::int32_t>(t.size()) - 1))];
}

}  // namespace Orvane::UI
