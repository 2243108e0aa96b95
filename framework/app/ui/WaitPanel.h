#pragma once

#include "framework/app/ui/UIPanelBase.h"
#include "engine/ui/Text.h"

#include <string>

struct WaitPanelVO {
    explicit WaitPanelVO(std::string msg) : msg(std::move(msg)) {}
    std::string msg;
};

// A waiting screen without button or timer: it stays until the manager's HideWait. Shown without data it keeps
// the text of the previous wait.
class WaitPanel : public UIPanelBase {
public:
    using VO = WaitPanelVO;

    engine::Ref<engine::Text> msgTxt;  // set in the template; may be left out

    bool isHideByMask() const override { return false; }

    BOOST_DESCRIBE_CLASS(WaitPanel, (UIPanelBase), (msgTxt), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
};

ENGINE_TYPE_NAME(WaitPanel, "WaitPanel")
