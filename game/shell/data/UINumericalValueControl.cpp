/*
 * Puts each static choice back to its start value, so nothing chosen carries into another run.
 */
#include "game/shell/data/UINumericalValueControl.h"

namespace Orvane {

void UINumericalValueControl::Reset() {
    danGrading = 0;
    arrayList.clear();
    atPresentCamp.clear();
    atPresentRole.clear();
    atPresentSkin.clear();
    useSkin_PATH.clear();
    standbyAtPresent_skinId.clear();
}

}  // namespace Orvane
