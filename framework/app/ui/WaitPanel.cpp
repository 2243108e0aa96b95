/*
 * Blanks the template's message once at init, then overwrites it only from show data.
 */
#include "framework/app/ui/WaitPanel.h"

#include "engine/ui/Text.h"

void WaitPanel::OnInit() {
    if (msgTxt) msgTxt->text = "";
}

void WaitPanel::OnShow(const UISwitchEvent& e) {
    if (e.data.IsNone()) return;
    const VO& vo = e.data.As<VO>();
    if (msgTxt) msgTxt->text = vo.msg;
}
