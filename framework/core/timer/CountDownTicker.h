#pragma once

#include "framework/core/timer/SingleTimer.h"

#include <functional>
#include <string>
#include <string_view>

// A minutes-and-seconds countdown: ticks once a second (an interval of the timer service, scaled game time) and
// tells when it has run out. Run(n) calls onTick at once showing n seconds, then once a second down to 0:00, and
// onTimeOut one second after the tick that showed 0:00 (n + 1 s after Run).
// - Callbacks are called only when set. A failing one goes to the frame loop, which ends the interval; timer keeps
//   its id until Run or Dispose clears it.
// - It keeps running across scene loads, as every timer of the service does.
// - Not copyable: the interval points at this object, and destroying it clears the interval.
class CountDownTicker {
public:
    CountDownTicker() = default;
    ~CountDownTicker() { Dispose(); }
    CountDownTicker(const CountDownTicker&) = delete;
    CountDownTicker& operator=(const CountDownTicker&) = delete;

    std::function<void()> onTick;     // at Run and on every second that leaves time on the clock
    std::function<void()> onTimeOut;  // once, when the time has run out
    int s = 0;                        // the seconds part of the remaining time, 0 to 59 while running
    int m = 0;                        // the whole minutes of the remaining time

    // Restarts from second seconds, 0 for a negative count (the running interval is cleared first, so ticks never
    // double).
    void Run(int second);
    // m, separator, then s with a leading "0" below 10: "1:05". Minutes are not padded.
    std::string GetTimeTxt(std::string_view separator) const;
    // Stops the countdown; the callbacks stay set.
    void Dispose();

private:
    void OnTick();

    int timer = -1;  // id of the one-second interval; -1 when not running
    SingleTimer st;  // made with the ticker; no operation uses it
};
