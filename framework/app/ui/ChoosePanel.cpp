/*
 * Shows a question from the record carried by the switch event and runs the action of the tapped
 * button. OnInit connects the buttons, OnShow keeps the record in vo for the tap handlers, and
 * OnHide releases it.
 */
#include "framework/app/ui/ChoosePanel.h"

#include "framework/app/ui/UIButton.h"
#include "engine/ui/Text.h"

namespace {
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void ChoosePanel::OnInit() {
    SetText(titleTxt, "");
    SetText(msgTxt, "");
    SetText(yesBtnTxt, "");
    SetText(noBtnTxt, "");
    if (yesBtn) yesBtn->AddClick(UIButton::Callback::Bind<&ChoosePanel::On_yesBtn_Tap>(*this));
    if (noBtn) noBtn->AddClick(UIButton::Callback::Bind<&ChoosePanel::On_noBtn_Tap>(*this));
}

void ChoosePanel::OnShow(const UISwitchEvent& e) {
    vo = e.data.As<std::shared_ptr<VO>>();
    // Without a record the old texts stay and a tap merely hides the panel.
    if (!vo) return;
    SetText(titleTxt, vo->title);
    SetText(msgTxt, vo->msg);
    SetText(yesBtnTxt, vo->yesBtnInfo);
    SetText(noBtnTxt, vo->noBtnInfo);
}

void ChoosePanel::On_yesBtn_Tap() {
    // The copy keeps the record, and with it the running action, alive if that action hides the
    // panel or shows it with another record.
    std::shared_ptr<VO> current = vo;
    if (current && current->onYes) current->onYes();
    HideSelf();
}

void ChoosePanel::On_noBtn_Tap() {
    std::shared_ptr<VO> current = vo;
    if (current && current->onNo) current->onNo();
    HideSelf();
}

void ChoosePanel::OnHide(const UISwitchEvent&) { vo = nullptr; }
