/*
 * Counts down in separate minutes and seconds on a one-second interval, which Run replaces and the
 * last tick clears.
 */
#include "framework/core/timer/CountDownTicker.h"

#include "framework/core/timer/Timer.h"

void CountDownTicker::Run(int second) {
    Dispose();
    if (second < 0) second = 0;  // a negative count would show "0:0-5"; it is a countdown that has already run out
    s = second % 60;
    m = second / 60;
    timer = Timer::SetInterval([this] { OnTick(); }, 1.0f);
    if (onTick) onTick();
}

std::string CountDownTicker::GetTimeTxt(std::string_view separator) const {
    return std::to_string(m) + std::string(separator) + (s < 10 ? "0" : "") + std::to_string(s);
}

void CountDownTicker::Dispose() {
    if (timer != -1) {
        Timer::ClearTimer(timer);
        timer = -1;
    }
}

void CountDownTicker::OnTick() {
    // Below 0 borrows a minute: 1:00 becomes 0:59, while 0:00 has none left and ends.
    s -= 1;
    if (s >= 0) {
        if (onTick) onTick();
    } else if (m > 0) {
        s = 59;
        m -= 1;
        if (onTick) onTick();
    } else {
        // Cleared first, so onTimeOut may call Run without its new interval being dropped.
        Dispose();
        if (onTimeOut) onTimeOut();
    }
}
