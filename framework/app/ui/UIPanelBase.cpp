#include "framework/app/ui/UIPanelBase.h"

#include "framework/app/ui/UIButton.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/app/ui/UIMgrTools.h"
#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void UIPanelBase::HideSelf() {
    if (!mgr) throw engine::MissingObject(fmt::format("[UIPanelBase] [{}] has no UI manager to hide it", uiName()));
    mgr->HidePanel(uiName());
}

void UIPanelBase::OnPreInit() {
    if (!useMask()) return;
    engine::Color color = maskColor();
    color.a = maskAlpha();
    // The delegates carry this panel's life token: a tap after it is gone is refused, never a dangling call.
    if (isHideByMask())
        mask = UIMgr::Tools::CreateMask(GetTransform(), color, engine::Delegate<void()>(*this, [this] { HideSelf(); }));
    else
        mask = UIMgr::Tools::CreateMask(GetTransform(), color);
    if (autoClockBtn) autoClockBtn->AddClick(engine::Delegate<void()>(*this, [this] { HideSelf(); }));
    if (mgr) mgr->SetLayer(mask->Owner());
}
