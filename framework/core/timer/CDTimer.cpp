/*
 * Runs a cooldown on one time-out whose id is -1 while idle; the readings come from the clock and
 * the stored length, not from that time-out.
 */
#include "framework/core/timer/CDTimer.h"

#include "engine/core/Time.h"

Timer::CDTimer::~CDTimer() { Timer::ClearTimer(_timer); }

void Timer::CDTimer::Set(float cd, bool isStart) {
    _cd = cd;
    if (isStart) Start();
}

void Timer::CDTimer::Start() {
    _startTime = engine::Time::Now();
    if (_timer != -1) Timer::ClearTimer(_timer);
    _timer = Timer::SetTimeOut([this] { OnTimesup(); }, _cd);
    onStart.Raise(_cd);
}

void Timer::CDTimer::OnTimesup() {
    // Goes idle before raising, so a subscriber that calls Start keeps the new time-out's id.
    _timer = -1;
    onEnd.Raise();
}

void Timer::CDTimer::Kill() {
    if (_timer == -1) return;
    Timer::ClearTimer(_timer);
    _timer = -1;
    onKill.Raise();
}

void Timer::CDTimer::Dispose() {
    if (_timer != -1) Timer::ClearTimer(_timer);
    _timer = -1;
    onKill.Clear();
    onEnd.Clear();
    onStart.Clear();
}

float Timer::CDTimer::passTime() const { return static_cast<float>(engine::Time::Now() - _startTime); }

float Timer::CDTimer::remainTime() const { return static_cast<float>(_cd - (engine::Time::Now() - _startTime)); }

float Timer::CDTimer::progress() const {
    // Written as a negation so that a NaN length also returns 1.
    if (!(_cd > 0)) return 1.0f;
    return static_cast<float>((engine::Time::Now() - _startTime) / _cd);
}
