#pragma once

#include "game/screens/panels/UIPanelBase.h"
#include "game/stage/stage/StageVideoGuideVO.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/video/VideoPlayer.h"

#include <boost/describe/class.hpp>

#include <optional>

namespace Orvane::UI {

// The clip that explains a match, over a dark mask: the stage opens it on a first match and goes on when it
// closes; the stage HUD's help button opens it without show data. The clip plays as the template's player is set
// up; its end leaves the panel open: only the skip or close button closes it.
// - Every showing is a new panel (destroyed on hide).
// - Hiding stops and unloads the clip, then runs the show data's onEnd, once.
class StageVideoGuidePanel : public UIPanelBase {
public:
    using VO = PlayStage::StageVideoGuideVO;

    // Set in the template.
    engine::Ref<engine::VideoPlayer> mpc;
    engine::Ref<UIButton> replayBtn;
    engine::Ref<UIButton> skipBtn;

    bool destoryOnHide() const override { return true; }
    float maskAlpha() const override { return 0.75f; }

    // The show data of the current showing; none when opened without one.
    const std::optional<VO>& vo() const { return vo_; }

    BOOST_DESCRIBE_CLASS(StageVideoGuidePanel, (UIPanelBase), (mpc, replayBtn, skipBtn), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void OnHide(const UISwitchEvent& e) override;

private:
    void Replay();

    std::optional<VO> vo_;
};

ENGINE_TYPE_NAME(StageVideoGuidePanel, "Orvane.UI.StageVideoGuidePanel")

}  // namespace Orvane::UI
