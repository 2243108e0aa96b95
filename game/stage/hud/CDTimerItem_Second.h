#pragma once

#include "game/stage/hud/CDTimerItem_Img.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// A long cooldown (a lock) on a one-minute dial: the image fills by the time left over 60 s, totleTimeTxt names
// the full length and timeTxt the whole seconds left. A 45 s lock starts three quarters full.
class CDTimerItem_Second : public CDTimerItem_Img {
public:
    static constexpr float kScale = 60;  // seconds of a full dial

    engine::Ref<engine::Text> totleTimeTxt;
    engine::Ref<engine::Text> timeTxt;

    BOOST_DESCRIBE_CLASS(CDTimerItem_Second, (CDTimerItem_Img), (totleTimeTxt, timeTxt), (), ())

protected:
    void On_Timer_CdStart(float cd) override;
    void OnStep(float dt) override;

private:
    void ShowTimeLeft();
};
ENGINE_TYPE_NAME(CDTimerItem_Second, "Orvane.PlayStage.CDTimerItem_Second")

}  // namespace Orvane::PlayStage
