#pragma once

#include "game/screens/panels/AnimePanel.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Orvane::UI {

// The side chooser: a tap on an escaper card or a hunter card makes role 1001 of that side, in its default skin,
// the player's role, then moves on to the skin try-play panel.
class RoleSelectPanel : public AnimePanel {
public:
    // Set in the template: each child carries a UIButton.
    engine::Ref<engine::SceneObject> RoleCard_yellowParent;  // escaper cards
    engine::Ref<engine::SceneObject> RoleCard_blueParent;    // hunter cards

    // length (the card's index) is not used; camp is "E" or "H".
    void On_RoleCard_Parent_Tap(std::int32_t length, const std::string& camp);

    BOOST_DESCRIBE_CLASS(RoleSelectPanel, (AnimePanel), (RoleCard_yellowParent, RoleCard_blueParent), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;

private:
    void BindCards(const engine::Ref<engine::SceneObject>& parent, const std::string& camp);
};

ENGINE_TYPE_NAME(RoleSelectPanel, "Orvane.UI.RoleSelectPanel")

}  // namespace Orvane::UI
