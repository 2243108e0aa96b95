/*
 * Draws one card cell from a card model and handles its tap. Set reads the saved level and
 * fragment count by the card's id, fills the icon, level and bar from them, and keeps the panel
 * and row that OnTap needs later. OnTap first resets the cells under the parent found in Awake,
 * then marks this one, then updates the loadout slots and the panel. OnRecycle drops the model,
 * and taps do nothing until Set brings another.
 */
#include "game/screens/cards/ItemCardItem.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/base/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orvane::UI {

namespace {

// The light at light below from shown or hidden, the button at button below from on or off.
void Light(engine::Transform& from, std::string_view light, bool lightOn, std::string_view button, bool buttonOn) {
    CardViews::ShowPart(from, light, lightOn);
    if (engine::Ref<UIButton> b = CardViews::Part<UIButton>(from, button)) b->Interactable(buttonOn);
}

}  // namespace

void ItemCardItem::Awake() {
    if (clickBtn) clickBtn->AddClick(UIButton::Callback::Bind<&ItemCardItem::OnTap>(*this));
    if (engine::Ref<engine::Transform> parent = GetTransform().Parent())
        cardParent_ = engine::Ref<engine::SceneObject>(parent->Owner());
}

void ItemCardItem::Set(std::shared_ptr<Model::ItemCard::Base> model, bool isUnlock, std::int32_t /*count*/,
                       engine::Ref<engine::SceneObject> panel, engine::Ref<engine::SceneObject> row) {
    m_Model = std::move(model);
    panel_ = std::move(panel);
    // A call without a row keeps the row of an earlier call, while the panel is replaced even by
    // none.
    if (row) row_ = std::move(row);
    if (!m_Model) return;
    const std::string& id = m_Model->config->id;
    const std::int32_t level = UIFunctionRealization::GetSaveChange_Lv(id);
    const std::int32_t fragments = UIFunctionRealization::GetSaveChange_Patch(id);
    const std::int32_t needed = CardViews::Needed(*m_Model, level);
    CardViews::SetSprite(icon, UIFunctionRealization::resourcesPath() + "ItemCard/" + id);
    if (lvText) lvText->text = CardViews::LevelText(level);
    if (sliderParent) {
        engine::Transform& bar = sliderParent->GetTransform();
        // With 30 fragments and 20 needed the ratio is 1.5, cut to a full bar of 1. A need of 0 or
        // less skips the division and also fills the bar.
        if (engine::Ref<engine::Image> fill = CardViews::Part<engine::Image>(bar, "slider"))
            fill->fillAmount =
                needed > 0 ? std::min(static_cast<float>(fragments) / static_cast<float>(needed), 1.0f) : 1.0f;
        if (engine::Ref<engine::Text> text = CardViews::Part<engine::Text>(bar, "slider/sliderText"))
            text->text = fmt::format("{} / {}", fragments, needed);
    }
    // A locked card leaves here, so its arrows stay hidden even when it has enough fragments.
    if (!isUnlock) {
        CardViews::ShowPart(GetTransform(), "arrowsAni", false);
        if (clickBtn) clickBtn->Interactable(false);
        return;
    }
    const bool ready = fragments >= needed;
    CardViews::ShowPart(GetTransform(), "arrowsAni", ready);
    if (ready && sliderParent) {
        UIFunctionRealization::ColourChangeAnimator(sliderParent);
        UIFunctionRealization::UpgradeLicenseAnimator(sliderParent);
    }
}

void ItemCardItem::OnRecycle() { m_Model.reset(); }

void ItemCardItem::OnTap() {
    if (!m_Model) return;
    const std::string& id = m_Model->config->id;
    engine::Ref<ItemCardPanel> panel = panel_ ? panel_->GetComponent<ItemCardPanel>() : engine::Ref<ItemCardPanel>();
    // The refusal comes before any light changes, so the earlier selection stays visible. With no
    // panel the side is unknown and the card is accepted.
    if (panel && !panel->isJudge_thief) {
        engine::Log::Info("我是警察");
        if (id == "1004") return;
    }
    // This cell is normally one of these children, so the reset must run before the lighting
    // below, or it would put this cell's own light out again.
    if (cardParent_) {
        engine::Transform& cells = cardParent_->GetTransform();
        for (std::size_t i = 0; i < cells.ChildCount(); ++i)
            Light(*cells.Child(i), "propShow/changeImage/lightImage", false, "propShow/changeImage", true);
    }
    if (clickBtn) {
        CardViews::ShowPart(clickBtn->GetTransform(), "lightImage", true);
        clickBtn->Interactable(false);
    }
    // Slots are matched by object name: for id 1002 the slot named "1002" goes unlit with its
    // button off, and the others light up.
    if (row_) {
        engine::Transform& slots = row_->GetTransform();
        for (std::size_t i = 0; i < slots.ChildCount(); ++i) {
            engine::Transform& slot = *slots.Child(i);
            const bool other = slot.Owner().Name() != id;
            Light(slot, "changeImage/lightImage", other, "changeImage", other);
        }
    }
    if (panel) panel->collectedPitchOn_name = std::stoi(id);  // ids are the configured "1001" ... "1007"
}

}  // namespace Orvane::UI
