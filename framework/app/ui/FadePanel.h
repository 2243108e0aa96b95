#pragma once

#include "framework/app/ui/UIPanelBase.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>

// One fade: what to do when the screen is covered and when it is uncovered again.
struct FadePanelVO {
    enum class Type : int {
        AutoFade = 0,  // cover, run onFadeIn, uncover at once
        FadeIn = 1,    // cover and stay covered
        FadeOut = 2,   // uncover
    };
    BOOST_DESCRIBE_NESTED_ENUM(Type, AutoFade, FadeIn, FadeOut)

    Type type = Type::AutoFade;
    float duration = 0.25f;                             // seconds of each half
    std::function<void()> onFadeIn;                     // the screen is fully covered
    std::function<void()> onFadeOut;                    // uncovered again and the panel hidden
    std::function<void(std::function<void()>)> onFade;  // FadeIn: receives the action that uncovers
};

// A full-screen cover that fades in and out with the tween library's default easing.
class FadePanel : public UIPanelBase {
public:
    using VO = FadePanelVO;

    engine::Ref<engine::Image> img;  // set in the template; required
    std::shared_ptr<VO> vo;          // the fade under way, none between fades

    bool useMask() const override { return false; }
    bool isHideByMask() const override { return true; }

    BOOST_DESCRIBE_CLASS(FadePanel, (UIPanelBase), (img), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;

private:
    void FadeIn();
    void FadeOut();
    void OnFadeIn();
    void OnFadeOut();
    void FadeTo(float alpha, void (FadePanel::*onDone)());
};

ENGINE_TYPE_NAME(FadePanel, "FadePanel")
