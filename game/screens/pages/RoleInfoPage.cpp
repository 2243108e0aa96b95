/*
 * Wires the back button to open the home page; without a button or a manager nothing happens.
 */
#include "game/screens/pages/RoleInfoPage.h"

#include "game/shell/common/UIName.h"
#include "framework/app/ui/UIMgr.h"

namespace Orvane::UI {

void RoleInfoPage::OnInit() {
    if (!backBtn) return;
    backBtn->AddClick(UIButton::Callback(*this, [this] {
        if (mgr) mgr->NavigateTo(UIName::HomePage);
    }));
}

}  // namespace Orvane::UI
