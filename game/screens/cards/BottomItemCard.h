#pragma once

#include "framework/app/ui/UIButton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::UI {

class ItemCardPanel;

// What a loadout slot shows.
enum class BottomState : std::int32_t { Empty = 0, Lock = 1, Use = 2 };
BOOST_DESCRIBE_ENUM(BottomState, Empty, Lock, Use)

// One slot of a loadout row: a card's quality frame and icon, an empty text or a lock. On the item-card panel the
// slot takes taps in exchange mode (the chosen card goes into it) and jiggles while exchange mode lasts; the
// next-day and try-play panels show the loadout read-only (InitCard).
class BottomItemCard : public engine::Behaviour {
public:
    // Set in the template.
    engine::Ref<engine::Image> QualityBg;
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::SceneObject> LockObject;
    engine::Ref<engine::Image> HeightLightBorder;  // may be absent
    engine::Ref<engine::SceneObject> EmptyTxt;

    // The id of the card in the slot; empty when it holds none.
    const std::string& NameId() const { return m_NameId; }
    BottomState State() const { return m_State; }
    const std::shared_ptr<Model::ItemCard::Base>& Model() const { return m_Model; }
    std::int32_t Index() const { return index_; }

    // Binds the slot to the item-card panel that owns it.
    void SetPanel(ItemCardPanel* p, std::int32_t index);
    // The editable form: shows the card (none: empty, or locked with islock) and records the state.
    void SetInfo(std::shared_ptr<Model::ItemCard::Base> model, bool islock);
    // The read-only form: the slot takes no taps and shows state without recording it.
    void InitCard(std::shared_ptr<Model::ItemCard::Base> model, bool islock, BottomState state);
    void ShowHeight(bool show);
    // The jiggle animation's triggers; nothing without an animator.
    void PlayAni(bool play);

    // The tap of the slot's own button.
    void ClickEchange();

    BOOST_DESCRIBE_CLASS(BottomItemCard, (engine::Behaviour),
                         (QualityBg, ItemIcon, LockObject, HeightLightBorder, EmptyTxt), (), ())

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateShow(const std::shared_ptr<Model::ItemCard::Base>& model);
    void SetState(BottomState state);
    BottomState CheckState() const;
    void DoShake();

    engine::Ref<UIButton> ExchangeBtn;
    engine::Ref<engine::RectTransform> m_Rect;
    std::shared_ptr<Model::ItemCard::Base> m_Model;
    BottomState m_State = BottomState::Lock;
    std::string m_NameId;
    bool m_IsLock = false;
    std::int32_t index_ = 0;
    ItemCardPanel* Panel = nullptr;  // the owning panel is the slot's ancestor and outlives it
    float m_Scale = 1;
    float shakeIn_ = 0.1f;  // seconds to the next jiggle check
};

ENGINE_TYPE_NAME(BottomItemCard, "Orvane.UI.BottomItemCard")

}  // namespace Orvane::UI
