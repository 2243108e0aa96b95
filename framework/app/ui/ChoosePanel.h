#pragma once

#include "framework/app/ui/UIPanelBase.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

// The content of one choice; owned by the caller that builds it, kept by the panel while it is shown.
struct ChoosePanelVO {
    std::string title;
    std::string msg;
    std::string yesBtnInfo;
    std::string noBtnInfo;
    std::function<void()> onYes;  // empty for none
    std::function<void()> onNo;
};

// A yes-or-no question: either button runs its action, then hides the panel. The mask swallows taps.
class ChoosePanel : public UIPanelBase {
public:
    using VO = ChoosePanelVO;

    // Set in the template; a text left out is skipped.
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> msgTxt;
    engine::Ref<engine::Text> yesBtnTxt;
    engine::Ref<engine::Text> noBtnTxt;
    engine::Ref<UIButton> yesBtn;
    engine::Ref<UIButton> noBtn;
    std::shared_ptr<VO> vo;

    bool isHideByMask() const override { return false; }

    BOOST_DESCRIBE_CLASS(ChoosePanel, (UIPanelBase), (titleTxt, msgTxt, yesBtnTxt, noBtnTxt, yesBtn, noBtn), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void OnHide(const UISwitchEvent& e) override;

private:
    void On_yesBtn_Tap();
    void On_noBtn_Tap();
};

ENGINE_TYPE_NAME(ChoosePanel, "ChoosePanel")
