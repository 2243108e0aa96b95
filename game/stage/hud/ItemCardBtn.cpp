/*
 * Ties a button to one item card at a time. Init fills in the name and icon, then subscribes to
 * the card's enabled state, cost and cooldown, whose changes drive the mask, the cost text and the
 * timer display. Unbind undoes those subscriptions, and a released pointer is passed on to the
 * card.
 */
#include "game/stage/hud/ItemCardBtn.h"

#include "game/stage/card/ItemCardBase.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/base/Log.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace Orvane::PlayStage {

namespace {
using EnableHandler = engine::Delegate<void(const bool&, const bool&)>;
using CostHandler = engine::Delegate<void(const std::int32_t&, const std::int32_t&)>;
}  // namespace

void ItemCardBtn::Init(std::shared_ptr<ItemCard::Base> card) {
    // Must run while ctrler still holds the old card, since the subscriptions are reached through
    // it. The card comes by value, so passing the current one again keeps it alive through the
    // reset.
    Unbind();
    ctrler = std::move(card);
    if (!ctrler) return;
    if (ctrler->model && ctrler->model->config) {
        const auto& config = *ctrler->model->config;
        if (nameTxt) nameTxt->text = config.name;
        if (iconImg) {
            const std::string path = kIconPath + config.id;
            iconImg->sprite = engine::Sprite::Load(path);
            if (!iconImg->sprite) engine::Log::Warning("[ItemCardBtn] icon [{}] not found", path);
        }
    }
    ctrler->enable.ListenAndInit(true, EnableHandler::Bind<&ItemCardBtn::On_enable_VC>(*this));
    if (ctrler->model) ctrler->model->cost.ListenAndInit(true, CostHandler::Bind<&ItemCardBtn::On_cost_VC>(*this));
    if (cdTimer) cdTimer->OnInit(&ctrler->timer);
}

void ItemCardBtn::Unbind() {
    if (!ctrler) return;
    ctrler->enable.Listen(false, EnableHandler::Bind<&ItemCardBtn::On_enable_VC>(*this));
    if (ctrler->model) ctrler->model->cost.Listen(false, CostHandler::Bind<&ItemCardBtn::On_cost_VC>(*this));
    if (cdTimer) cdTimer->Listen(false, ctrler->timer);
    // Let go last: the lines above still use the card, and this may drop its last owner.
    ctrler.reset();
}

void ItemCardBtn::OnDestroy() { Unbind(); }

void ItemCardBtn::OnPointerUp(engine::PointerEventData&) {
    // The enabled state is not looked at here, so a tap reaches the card even while the mask is
    // shown.
    if (ctrler) ctrler->OnUITap({0, 0});
}

void ItemCardBtn::On_enable_VC(const bool& nv, const bool&) {
    if (useMask) useMask->Owner().SetActive(!nv);
}

void ItemCardBtn::On_cost_VC(const std::int32_t& nv, const std::int32_t&) {
    if (costTxt) costTxt->text = fmt::format("{}", nv);
}

}  // namespace Orvane::PlayStage
