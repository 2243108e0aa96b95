#pragma once

#include "framework/core/timer/DelayedRun.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <utility>

// Runs an action once, a fixed time after the last of a burst of calls: every Execute moves the pending run to
// time seconds (of scaled game time) after itself. Debounce<> has no value; Debounce<T> hands the action the value
// last given (or what a subclass's OnValue made of the values).
// - The action is the plain event onExecute: subscribers in order, nothing caught. A failure goes to the frame
//   loop; the debounce then clears a time-out that no longer exists at its next Execute and re-arms normally.
// - Made by Set, it lives as long as the returned callback and, while a run is pending, the timer service's
//   time-out. Made directly, its destruction cancels the pending run.
// - Not copyable: the pending run points at this object.
template <>
class Timer::Debounce<void> : public Timer::DelayedRun, public std::enable_shared_from_this<Timer::Debounce<void>> {
public:
    Debounce() = default;
    Debounce(engine::Delegate<void()> onExecute, float time) : DelayedRun(time) {
        this->onExecute.Add(std::move(onExecute));
    }

    // A new debounce of onExecute, as the callback to call in its place.
    static std::function<void()> Set(engine::Delegate<void()> onExecute, float time) {
        auto debounce = std::make_shared<Debounce>(std::move(onExecute), time);
        return [debounce] { debounce->Execute(); };
    }

    engine::Event<> onExecute;

    // Cancels the pending run, if any, and arms a new one time seconds from now.
    void Execute() {
        if (timer != -1) Timer::ClearTimer(timer);
        Arm(weak_from_this().lock(), [this] { OnExecute(); });
    }

protected:
    // Raises first and only then returns to idle (as written, also when a subscriber re-arms from inside).
    void OnExecute() {
        Finish([this] { onExecute.Raise(); }, false);
    }
};

template <class T>
class Timer::Debounce : public Timer::DelayedRun, public std::enable_shared_from_this<Timer::Debounce<T>> {
public:
    Debounce() = default;
    Debounce(engine::Delegate<void(T)> onExecute, float time) : DelayedRun(time) {
        this->onExecute.Add(std::move(onExecute));
    }

    static std::function<void(T)> Set(engine::Delegate<void(T)> onExecute, float time) {
        auto debounce = std::make_shared<Debounce>(std::move(onExecute), time);
        return [debounce](T t) { debounce->Execute(std::move(t)); };
    }

    engine::Event<T> onExecute;

    // Takes the value (OnValue), then cancels the pending run and arms a new one.
    void Execute(T t) {
        OnValue(std::move(t));
        if (timer != -1) Timer::ClearTimer(timer);
        Arm(this->weak_from_this().lock(), [this] { OnExecute(); });
    }

protected:
    // Keeps the last value; override to combine the values of a burst instead.
    virtual void OnValue(T t) { value = std::move(t); }

    void OnExecute() {
        Finish([this] { onExecute.Raise(value); }, false);
    }

    T value{};
};
