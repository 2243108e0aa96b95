#include "framework/core/timer/FixableLoopTimer.h"

#include <utility>

// NOTE: the loop time given to a constructor is not stored (see the class comment): the AI builds its loop before
// the match and must not loop until its first state sets a period.
Timer::FixableLoopTimer::FixableLoopTimer(float) {}

Timer::FixableLoopTimer::FixableLoopTimer(engine::Delegate<void()> onLoop) { this->onLoop.Add(std::move(onLoop)); }

Timer::FixableLoopTimer::FixableLoopTimer(float, engine::Delegate<void()> onLoop) {
    this->onLoop.Add(std::move(onLoop));
}

Timer::FixableLoopTimer::~FixableLoopTimer() { Stop(); }

void Timer::FixableLoopTimer::loopTime(float value) {
    if (value == _loopTime) return;
    _loopTime = value;
    StartLoop();
}

void Timer::FixableLoopTimer::Start(float delay) {
    if (delay <= 0) {
        StartLoop();
        return;
    }
    Stop();
    timer = Timer::SetTimeOut([this] { StartLoop(); }, delay);
}

void Timer::FixableLoopTimer::StartLoop() {
    if (timer != -1) {
        Timer::ClearTimer(timer);
        timer = -1;
    }
    timer = Timer::SetInterval([this] { OnLoop(); }, _loopTime);
}

void Timer::FixableLoopTimer::Stop() {
    if (timer == -1) return;
    Timer::ClearTimer(timer);
    timer = -1;
}

void Timer::FixableLoopTimer::Dispose() {
    Stop();
    onLoop.Clear();
}
