#include "framework/core/timer/SingleTimer.h"

#include "framework/core/timer/Timer.h"

#include <utility>

void SingleTimer::Run(std::function<void()> onTimeOut, float time) {
    Dispose();
    _onTimeOut = std::move(onTimeOut);
    _timer = Timer::SetTimeOut([this] { OnCpl(); }, time);
}

void SingleTimer::Dispose() {
    _onTimeOut = nullptr;
    if (_timer != -1) {
        Timer::ClearTimeOut(_timer);
        _timer = -1;
    }
}

void SingleTimer::OnCpl() {
    _timer = -1;
    // Taken out before the call: the callback may Run again (arming a new callback, which stays) or destroy this
    // holder, and nothing here is touched after it returns.
    std::function<void()> callback = std::move(_onTimeOut);
    _onTimeOut = nullptr;
    if (callback) callback();
}
