#include "game/stage/hud/CDTimerItem_Second.h"

#include <fmt/format.h>

#include <cmath>

namespace Orvane::PlayStage {

void CDTimerItem_Second::On_Timer_CdStart(float cd) {
    CDTimerItem_Img::On_Timer_CdStart(cd);
    if (!isCounting()) return;
    if (totleTimeTxt) totleTimeTxt->text = fmt::format("{}", cd);  // shortest form: 60, 22.5
    totle = kScale;
    SetPcs(cur / kScale);
    ShowTimeLeft();
}

void CDTimerItem_Second::OnStep(float dt) {
    cur -= dt;
    SetPcs(cur / kScale);
    ShowTimeLeft();
}

void CDTimerItem_Second::ShowTimeLeft() {
    // cur is finite and at most the started length; toward zero, so the last second reads 0.
    if (timeTxt) timeTxt->text = fmt::format("{}", static_cast<long long>(std::trunc(cur)));
}

}  // namespace Orvane::PlayStage
