#pragma once

#include "framework/app/ui/UIPanelBase.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

// The content of one notice; owned by the caller that builds it, kept by the panel while it is shown.
struct NotifyPanelVO {
    std::string title;
    std::string msg;
    std::string okBtnInfo;
    std::function<void()> onClose;  // empty for none
};

// A notice with one button: the button runs the record's onClose, then hides the panel. The mask swallows taps.
class NotifyPanel : public UIPanelBase {
public:
    using VO = NotifyPanelVO;

    // Set in the template; a text left out is skipped.
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> msgTxt;
    engine::Ref<engine::Text> okBtnTxt;
    engine::Ref<UIButton> okBtn;
    std::shared_ptr<VO> vo;  // the record of the current show

    bool isHideByMask() const override { return false; }

    BOOST_DESCRIBE_CLASS(NotifyPanel, (UIPanelBase), (titleTxt, msgTxt, okBtnTxt, okBtn), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void OnHide(const UISwitchEvent& e) override;

private:
    void On_okBtn_Tap();
};

ENGINE_TYPE_NAME(NotifyPanel, "NotifyPanel")
