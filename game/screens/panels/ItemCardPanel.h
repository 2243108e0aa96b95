#pragma once

#include "game/screens/cards/BottomItemCard.h"
#include "game/screens/panels/AnimePanel.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::UI {

// The item-card collection and the loadout of the current side: up to four cards the role takes into the next
// match. The loadout is the saved data's own list; every edit is written to the preference store at once.
class ItemCardPanel : public AnimePanel {
public:
    // Set in the template.
    engine::Ref<engine::SceneObject> icp_TheCardParent;  // the row of loadout slots

    // --- state ---
    bool isJudge_thief = true;                                   // the escaper side
    bool IsExchange = false;                                     // a card waits to be put into a slot
    std::shared_ptr<Model::ItemCard::Base> m_CurrentClickModel;  // the card tapped last
    std::vector<engine::Ref<BottomItemCard>> BottomList;

    // The loadout of the current side (card ids in slot order).
    const std::vector<std::int32_t>& Loadout() const;

    // Ends exchange mode, the card of m_CurrentClickModel marked in use and added to the loadout.
    void ExchangeModelSuccess();
    // Ends exchange mode without placing the card.
    void ClickBlackMask();
    // Starts exchange mode for the card (the caller has made it m_CurrentClickModel).
    void StartExchange();
    // Takes the card down: out of the loadout, its slot emptied, its in-use flag cleared. The hunter's 1003 stays.
    void DownTheCard(const std::string& id);
    // The card that leaves a slot is no longer in use.
    void RemoveCurrentUseItem(const std::string& id);
    // On the hunter side 1003 is never added (it is always carried); an id in the list is not added again.
    void AddIDToList(std::int32_t id);
    void RemoveIDInList(std::int32_t id);
    bool IsInList(std::int32_t id) const;
    // Fills the slots from the loadout: the first four ids, empty slots, then locked ones.
    void ShowBottomItem();

    BOOST_DESCRIBE_CLASS(ItemCardPanel, (AnimePanel), (icp_TheCardParent), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;

private:
    std::vector<std::int32_t>& List() const;
    // Writes both loadouts to the preference store.
    void Save() const;
    void SetUse(const std::string& id, bool use) const;
};

ENGINE_TYPE_NAME(ItemCardPanel, "Orvane.UI.ItemCardPanel")

}  // namespace Orvane::UI
