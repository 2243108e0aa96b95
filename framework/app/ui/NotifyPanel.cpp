/*
 * Fills a notice from the shared record that comes with the show, keeps that record until the
 * hide, and on a tap runs its onClose before hiding the panel.
 */
#include "framework/app/ui/NotifyPanel.h"

#include "framework/app/ui/UIButton.h"
#include "engine/ui/Text.h"

namespace {
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void NotifyPanel::OnInit() {
    SetText(titleTxt, "");
    SetText(msgTxt, "");
    SetText(okBtnTxt, "");
    if (okBtn) okBtn->AddClick(UIButton::Callback::Bind<&NotifyPanel::On_okBtn_Tap>(*this));
}

void NotifyPanel::OnShow(const UISwitchEvent& e) {
    vo = e.data.As<std::shared_ptr<VO>>();
    // A null record leaves the texts as they stand; a tap then just hides the panel.
    if (!vo) return;
    SetText(titleTxt, vo->title);
    SetText(msgTxt, vo->msg);
    SetText(okBtnTxt, vo->okBtnInfo);
}

void NotifyPanel::On_okBtn_Tap() {
    std::shared_ptr<VO> current = vo;  // held: the action may show the panel again with a new record
    if (current && current->onClose) current->onClose();
    HideSelf();
}

void NotifyPanel::OnHide(const UISwitchEvent&) { vo = nullptr; }
