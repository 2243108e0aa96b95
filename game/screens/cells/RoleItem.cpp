/*
 * Binds a role record to its entry and passes a tap on to the page with that record.
 */
#include "game/screens/cells/RoleItem.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/pages/RoleDressPage.h"

#include <utility>

namespace Orvane::UI {

void RoleItem::Awake() {
    if (RoleBtn) RoleBtn->AddClick(UIButton::Callback::Bind<&RoleItem::OnTap>(*this));
}

void RoleItem::InitRoleData(std::shared_ptr<const Orvane::RoleData> data, RoleDressPage* page, bool isLock) {
    RoleData = std::move(data);
    // The page is held by reference, so OnTap can test it before the call.
    panel = page ? engine::Ref<RoleDressPage>(*page) : engine::Ref<RoleDressPage>();
    ShowBorder(false);
    if (IsLock) IsLock->SetActive(isLock);
    // Without a record the old picture stays, and OnTap does nothing.
    if (RoleData) CardViews::SetSprite(RoleImg, RoleData->roleIcon);
}

void RoleItem::ShowBorder(bool isShow) {
    if (Border) Border->SetActive(isShow);
}

void RoleItem::OnTap() {
    if (panel && RoleData) panel->ClickRoleItem(RoleData);
}

}  // namespace Orvane::UI
