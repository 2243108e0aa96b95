#pragma once

#include "game/stage/hud/CDTimerItem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// A cooldown shown as the value of a slider (its range 0..1).
class CDTimerItem_Sld : public CDTimerItem {
public:
    engine::Ref<engine::Slider> pcsSld;

    BOOST_DESCRIBE_CLASS(CDTimerItem_Sld, (CDTimerItem), (pcsSld), (), ())

protected:
    void SetPcs(float pcs) override;
};
ENGINE_TYPE_NAME(CDTimerItem_Sld, "Orvane.PlayStage.CDTimerItem_Sld")

}  // namespace Orvane::PlayStage
