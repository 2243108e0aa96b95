#pragma once

#include "framework/app/ui/UIPanelBase.h"
#include "engine/ui/Text.h"

#include <string>

// The content of one toast.
struct ToasePanelVO {
    ToasePanelVO(std::string msg, float time) : msg(std::move(msg)), time(time) {}
    std::string msg;
    float time = 0;  // seconds (scaled) until the toast hides
};

// A message that hides itself after its time; a new toast while one is up replaces the text and restarts the wait.
class ToasePanel : public UIPanelBase {
public:
    using VO = ToasePanelVO;

    engine::Ref<engine::Text> msgTxt;  // set in the template; required
    int timer = -1;                    // the pending hide time-out, -1 when none

    bool useMask() const override { return false; }
    bool isHideByMask() const override { return true; }

    BOOST_DESCRIBE_CLASS(ToasePanel, (UIPanelBase), (msgTxt), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void OnHide(const UISwitchEvent& e) override;
    void OnDestroy() override;
};

ENGINE_TYPE_NAME(ToasePanel, "ToasePanel")
