#pragma once

#include "framework/core/reactive/Observable.h"
#include "framework/core/timer/Timer.h"

#include <string>
#include <utility>

// A reactive value whose writes land at the end of the frame: all writes of one frame make one change, with the
// last value written, so handlers hear at most one (new, old) pair per frame.
// - Until the end of the frame Value reads the committed value; QuiteSet still stores at once.
// - The end-of-frame call compares with the committed value: writes that come back to it tell nobody.
// - Clearing the value or the handlers does not cancel a pending write; destroying the value does.
// - Needs the timer service (a running engine) for its first write.
template <class T>
class ObservableDelay : public Observable<T> {
public:
    // --- making: no constructor notifies anybody ---
    ObservableDelay() = default;
    explicit ObservableDelay(T value) : Observable<T>(std::move(value)) {}
    ObservableDelay(std::string name, T value) : Observable<T>(std::move(value), std::move(name)) {}
    ~ObservableDelay() override { Timer::ClearTimer(timer); }

    // Keeps the value for the end of the frame; the first write of a frame schedules the commit.
    void Set(T value) override {
        temp = std::move(value);
        // A commit lost with the timer service (destroyed at shutdown or with its engine) is scheduled again.
        if (timer != -1 && Timer::ContainsTimer(timer)) return;
        timer = Timer::SetEndOfFrame([this] { DelaySet(); });
    }

private:
    void DelaySet() {
        timer = -1;
        Observable<T>::Set(temp);
    }

    T temp{};        // the last value written, waiting for the end of the frame
    int timer = -1;  // the scheduled commit; -1 when none
};
