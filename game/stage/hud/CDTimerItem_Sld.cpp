/*
 * Writes the fraction left to the slider's value, if one is set.
 */
#include "game/stage/hud/CDTimerItem_Sld.h"

namespace Orvane::PlayStage {

void CDTimerItem_Sld::SetPcs(float pcs) {
    if (pcsSld) pcsSld->Value(pcs);
}

}  // namespace Orvane::PlayStage
