#pragma once

#include "game/stage/hud/CDTimerItem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// A cooldown shown as the fill amount of an image.
class CDTimerItem_Img : public CDTimerItem {
public:
    engine::Ref<engine::Image> pcsImg;

    BOOST_DESCRIBE_CLASS(CDTimerItem_Img, (CDTimerItem), (pcsImg), (), ())

protected:
    void SetPcs(float pcs) override;
};
ENGINE_TYPE_NAME(CDTimerItem_Img, "Orvane.PlayStage.CDTimerItem_Img")

}  // namespace Orvane::PlayStage
