/*
 * Drives a repeating timer whose callback captures this, so both the end and the destructor must
 * clear it.
 */
#include "game/stage/buff/MiniCure.h"

#include "game/stage/role/RoleBase.h"
#include "framework/core/timer/Timer.h"

namespace Orvane::PlayStage::Buff {

MiniCure::~MiniCure() { ClearInterval(); }

void MiniCure::OnStart(const engine::Box&) {
    ClearInterval();
    timer = Timer::SetInterval([this] { OnCure(); }, kInterval);
}

void MiniCure::OnCure() {
    // At multipleLv 2 the value passed is 30.
    if (role) role->SetHP(10 + 10 * multipleLv);
}

void MiniCure::OnEnd(const engine::Box&) { ClearInterval(); }

void MiniCure::ClearInterval() {
    if (timer != -1) Timer::ClearInterval(timer);
    // Back to -1, so a second call does nothing.
    timer = -1;
}

}  // namespace Orvane::PlayStage::Buff
