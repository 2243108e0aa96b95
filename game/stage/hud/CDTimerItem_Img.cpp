/*
 * Writes the fraction left to the image's fill, if one is set.
 */
#include "game/stage/hud/CDTimerItem_Img.h"

namespace Orvane::PlayStage {

void CDTimerItem_Img::SetPcs(float pcs) {
    if (pcsImg) pcsImg->fillAmount = pcs;
}

}  // namespace Orvane::PlayStage
