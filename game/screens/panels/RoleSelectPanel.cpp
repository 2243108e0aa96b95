/*
 * Binds the buttons of two card groups to one handler that stores the picked side and moves to the
 * next panel. OnInit gives each group its side letter, which travels inside the click callback.
 * The handler builds the role and skin values from that letter and saves them before it switches
 * panels, so the next panel opens on the new choice.
 */
#include "game/screens/panels/RoleSelectPanel.h"

#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/common/UIName.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "framework/app/ui/UIButton.h"
#include "framework/app/ui/UIMgr.h"

namespace Orvane::UI {

namespace {

constexpr const char* kRole = "1001";
constexpr const char* kSkin = "default";

}  // namespace

void RoleSelectPanel::OnInit() {
    BindCards(RoleCard_yellowParent, "E");
    BindCards(RoleCard_blueParent, "H");
}

void RoleSelectPanel::BindCards(const engine::Ref<engine::SceneObject>& parent, const std::string& camp) {
    if (!parent) return;
    engine::Transform& cards = parent->GetTransform();
    for (std::size_t i = 0; i < cards.ChildCount(); ++i) {
        engine::Ref<UIButton> button = cards.Child(i)->Owner().GetComponent<UIButton>();
        // A child without a button is skipped but still counted, so index is the child's position.
        if (!button) continue;
        const auto index = static_cast<std::int32_t>(i);
        // index and camp are captured by value, since the tap comes long after this loop has
        // ended.
        button->AddClick(UIButton::Callback(*this, [this, index, camp] { On_RoleCard_Parent_Tap(index, camp); }));
    }
}

void RoleSelectPanel::OnShow(const UISwitchEvent&) {
    if (panelAni) UIFunctionRealization::PanelOpenAnimator(panelAni, true, {}, false);
}

void RoleSelectPanel::On_RoleCard_Parent_Tap(std::int32_t, const std::string& camp) {
    UINumericalValueControl::atPresentCamp = camp;
    UINumericalValueControl::atPresentRole = kRole;
    UINumericalValueControl::atPresentSkin = kSkin;
    UINumericalValueControl::useSkin_PATH =
        UIFunctionRealization::resourcesPath() + "Role/Skin/" + camp + kRole + "/" + kSkin;
    // For camp "H" this is "H1001", and the text saved below is "H|1001|default".
    const std::string roleId = camp + kRole;
    UIFunctionRealization::Skin_SetRoleId(roleId);
    UIFunctionRealization::Skin_SetSkinId(roleId, kSkin);
    UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::roleSkin, camp + "|" + kRole + "|" + kSkin);
    if (!mgr) return;
    mgr->HidePanel(UIName::RoleSelectPanel);
    mgr->ShowPanel(UIName::SkinTryPlayPanel);
}

}  // namespace Orvane::UI
