#include "framework/app/ui/ToasePanel.h"

#include "framework/core/timer/Timer.h"
#include "engine/base/Failure.h"
#include "engine/ui/Text.h"

void ToasePanel::OnInit() { msgTxt->text = ""; }

void ToasePanel::OnShow(const UISwitchEvent& e) {
    const VO& vo = e.data.As<VO>();
    msgTxt->text = vo.msg;
    if (timer != -1) Timer::ClearTimeOut(timer);
    engine::Ref<ToasePanel> self(*this);
    timer = Timer::SetTimeOut(
        [self] {
            if (self) self->HideSelf();
        },
        vo.time);
}

// NOTE: the pending time-out is cleared, not only forgotten: left running it would cut the next toast short.
void ToasePanel::OnHide(const UISwitchEvent&) {
    if (timer != -1) Timer::ClearTimeOut(timer);
    timer = -1;
}

void ToasePanel::OnDestroy() {
    UIPanelBase::OnDestroy();
    if (timer != -1) Timer::ClearTimeOut(timer);
    timer = -1;
}
