#pragma once

#include "framework/core/reactive/ValueSemantics.h"
#include "framework/core/timer/Timer.h"
#include "engine/core/Event.h"

#include <utility>

// A value whose changes are reported at most once per frame, at its end, with the value held then: every write
// that changes the value (Reactive::Equals, as reactive values compare) stores it, and the first of a frame arms
// one end-of-frame report. Each write is compared with the current value, not the last reported one, so writes
// that come back within a frame to the value held before it still report it.
// - onSet is a plain event: subscribers in order, nothing caught. The setter is idle again before it raises, so
//   a write from inside onSet that changes the value arms a new report, for the end of the next frame.
// - Not copyable: the pending report points at this object, and destroying it cancels the report.
template <class T>
class Timer::DelaySetter {
public:
    DelaySetter() = default;
    explicit DelaySetter(T defaultValue) : _value(std::move(defaultValue)) {}
    virtual ~DelaySetter() { Timer::ClearTimer(timer); }
    DelaySetter(const DelaySetter&) = delete;
    DelaySetter& operator=(const DelaySetter&) = delete;

    engine::Event<T> onSet;

    const T& Value() const { return _value; }
    void Value(T value) {
        if (Reactive::Equals(_value, value)) return;
        _value = std::move(value);
        // A report lost with the timer service (its object destroyed, or its engine shut down) is armed again.
        if (timer != -1 && Timer::ContainsTimer(timer)) return;
        timer = Timer::SetEndOfFrame([this] { DelaySet(); });
    }

protected:
    void DelaySet() {
        timer = -1;
        onSet.Raise(_value);
    }

    T _value{};
    int timer = -1;  // the pending report; -1 when none
};
