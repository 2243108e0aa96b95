#pragma once

#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIBase.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"

#include <boost/describe/class.hpp>

#include <functional>

namespace Orvane::UI {

// The loading page: a bar that shows the progress of a scene load, or that fills by itself in 0.5 s when shown
// with a completion callback (the start-up's loading), which then runs.
class LoadPage : public UIPageBase, public FrameworkFacade<GameMgr>::ILoadingProgress {
public:
    // The show data that makes the bar fill by itself and then calls back.
    using OnFilled = std::function<void()>;
    static constexpr double kFillSeconds = 0.5;

    engine::Ref<engine::Slider> pcsSld;  // 0 to 1, set in the template

    void SetProgress(float pcs) override;

    BOOST_DESCRIBE_CLASS(LoadPage, (UIPageBase), (pcsSld), (), ())

protected:
    void OnShow(const UISwitchEvent& e) override;
    void OnHide(const UISwitchEvent& e) override;

private:
    void StopFill();

    engine::Tween fill_;
};

ENGINE_TYPE_NAME(LoadPage, "Orvane.UI.LoadPage")

}  // namespace Orvane::UI
