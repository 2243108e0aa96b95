#pragma once

#include "framework/core/timer/DelayedRun.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <utility>

// Runs an action at most once per window: the first Execute after a quiet period opens a window of time seconds
// (of scaled game time), calls inside it are absorbed, and the action runs once when it closes, never at the call
// that opened it. Throttle<> has no value; Throttle<T> hands the action the last value given (or what a
// subclass's OnValue made of them).
// - The action is the plain event onExecute: subscribers in order, nothing caught. The window closes when the
//   action has run, also when it failed, so a failure (which goes to the frame loop) never absorbs later calls.
//   An Execute from inside the action still finds the window open and is absorbed.
// - Made by Set, it lives as long as the returned callback and, while a window is open, the timer service's
//   time-out. Made directly, its destruction cancels the open window.
// - Not copyable: the open window points at this object.
template <>
class Timer::Throttle<void> : public Timer::DelayedRun, public std::enable_shared_from_this<Timer::Throttle<void>> {
public:
    Throttle() = default;
    Throttle(engine::Delegate<void()> onExecute, float time) : DelayedRun(time) {
        this->onExecute.Add(std::move(onExecute));
    }

    // A new throttle of onExecute, as the callback to call in its place.
    static std::function<void()> Set(engine::Delegate<void()> onExecute, float time) {
        auto throttle = std::make_shared<Throttle>(std::move(onExecute), time);
        return [throttle] { throttle->Execute(); };
    }

    engine::Event<> onExecute;

    // Opens a window when none is open; otherwise nothing.
    void Execute() {
        if (timer != -1) return;
        Arm(weak_from_this().lock(), [this] { OnExecute(); });
    }

protected:
    void OnExecute() {
        Finish([this] { onExecute.Raise(); }, true);
    }
};

template <class T>
class Timer::Throttle : public Timer::DelayedRun, public std::enable_shared_from_this<Timer::Throttle<T>> {
public:
    Throttle() = default;
    Throttle(engine::Delegate<void(T)> onExecute, float time) : DelayedRun(time) {
        this->onExecute.Add(std::move(onExecute));
    }

    static std::function<void(T)> Set(engine::Delegate<void(T)> onExecute, float time) {
        auto throttle = std::make_shared<Throttle>(std::move(onExecute), time);
        return [throttle](T t) { throttle->Execute(std::move(t)); };
    }

    engine::Event<T> onExecute;

    // Takes the value (OnValue) in any case, then opens a window when none is open.
    void Execute(T t) {
        OnValue(std::move(t));
        if (timer != -1) return;
        Arm(this->weak_from_this().lock(), [this] { OnExecute(); });
    }

protected:
    // Keeps the last value; override to combine the values of a window instead.
    virtual void OnValue(T t) { value = std::move(t); }

    void OnExecute() {
        Finish([this] { onExecute.Raise(value); }, true);
    }

    T value{};
};
