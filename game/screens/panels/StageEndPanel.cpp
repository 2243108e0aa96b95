#include "game/screens/panels/StageEndPanel.h"

#include "game/screens/home/UIInteractionCall.h"
#include "game/screens/pages/RoleDressPage.h"
#include "game/shell/common/UIName.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/core/SceneObject.h"

namespace Orvane::UI {

namespace {

constexpr int kBoxPlaces = 4;

void ShowPart(const engine::Ref<engine::Transform>& view, const char* name, bool on) {
    if (engine::Ref<engine::Transform> part = view->Find(name)) part->Owner().SetActive(on);
}

}  // namespace

void StageEndPanel::OnInit() {
    if (adBtn) {
        adBtn->Owner().SetActive(false);
        adBtn->AddClick(UIButton::Callback(*this, [] {}));
    }
    if (returnBtn) returnBtn->AddClick(UIButton::Callback::Bind<&StageEndPanel::OnReturn>(*this));
    if (boxPfb) pool_ = std::make_unique<ComponentPool<engine::Transform>>(boxPfb, true);
}

void StageEndPanel::OnShow(const UISwitchEvent&) { AddBox(); }

void StageEndPanel::AddBox() {
    if (!pool_) return;
    pool_->RecycleAll();
    std::int32_t c = UIInteractionCall::GetBoxCount();
    // With four held the new one is lost, as on every later match until a box is opened.
    if (c <= UIInteractionCall::kMaxBoxes - 1) {
        ++c;
        UIInteractionCall::Exit(1);
    }
    for (int k = 0; k < kBoxPlaces; ++k) {
        engine::Ref<engine::Transform> view = pool_->Get();
        ShowPart(view, "FullImg", k < c);
        ShowPart(view, "EmptyImg", k >= c);
    }
}

void StageEndPanel::OnReturn() {
    // The skin remembered by the dressing page was for the match that ended.
    if (mgr)
        if (engine::Ref<RoleDressPage> dress = mgr->GetPanel<RoleDressPage>(UIName::RoleDressPage))
            dress->ResetRoleDressPage();
    if (FrameworkFacade<GameMgr>::HasInstance()) FrameworkFacade<GameMgr>::Instance()->GotoHome();
}

}  // namespace Orvane::UI
