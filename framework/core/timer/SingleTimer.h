#pragma once

#include <functional>

// A holder of at most one pending time-out of the timer service: running it again replaces the pending one.
// - The callback runs from the frame loop; what it throws goes there (the timer service logs it).
// - A Run from inside the callback arms a new time-out that keeps its own callback.
// - Not copyable: the pending time-out points at this object, and destroying it clears that time-out.
class SingleTimer {
public:
    SingleTimer() = default;
    ~SingleTimer() { Dispose(); }
    SingleTimer(const SingleTimer&) = delete;
    SingleTimer& operator=(const SingleTimer&) = delete;

    // True when no time-out is pending.
    bool isFree() const { return _timer == -1; }
    // Drops the pending time-out and its callback, then arms onTimeOut time seconds (scaled game time) from now.
    void Run(std::function<void()> onTimeOut, float time);
    // Drops the pending time-out and its callback.
    void Dispose();

private:
    void OnCpl();

    int _timer = -1;                   // id of the pending time-out; -1 when free
    std::function<void()> _onTimeOut;  // none when free
};
