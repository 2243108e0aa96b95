#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "framework/core/timer/Timer.h"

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
class Timer::Debounce<void> : public std::enable_shared_from_this<Timer::Debounce<void>> {
public:
    Debounce() = default;
    Debounce(engine::Delegate<void()> onExecute, float time) : time(time) { this->onExecute.Add(std::move(onExecute)); }
    virtual ~Debounce() { Timer::ClearTimer(timer); }
    Debounce(const Debounce&) = delete;
    Debounce& operator=(const Debounce&) = delete;

    // A new debounce of onExecute, as the callback to call in its place.
    static std::function<void()> Set(engine::Delegate<void()> onExecute, float time) {
        auto debounce = std::make_shared<Debounce>(std::move(onExecute), time);
        return [debounce] { debounce->Execute(); };
    }

    engine::Event<> onExecute;

    // Cancels the pending run, if any, and arms a new one time seconds from now.
    void Execute() {
        if (timer != -1) Timer::ClearTimer(timer);
        timer = Timer::SetTimeOut(
            [this, life = life_.Weak(), keep = weak_from_this().lock()] {
                if (life.Alive()) OnExecute();
            },
            time);
    }

protected:
    // Raises first and only then returns to idle (as written, also when a subscriber re-arms from inside).
    void OnExecute() {
        engine::WeakLife alive = life_.Weak();
        onExecute.Raise();
        if (alive.Alive()) timer = -1;
    }

    float time = 0;   // seconds from the last call to the run
    int timer = -1;   // the pending run; -1 when none

private:
    engine::Lifetime life_;   // a run armed from inside the action is not tracked in timer: it checks this
};

template <class T>
class Timer::Debounce : public std::enable_shared_from_this<Timer::Debounce<T>> {
public:
    Debounce() = default;
    Debounce(engine::Delegate<void(T)> onExecute, float time) : time(time) { this->onExecute.Add(std::move(onExecute)); }
    virtual ~Debounce() { Timer::ClearTimer(timer); }
    Debounce(const Debounce&) = delete;
    Debounce& operator=(const Debounce&) = delete;

    static std::function<void(T)> Set(engine::Delegate<void(T)> onExecute, float time) {
        auto debounce = std::make_shared<Debounce>(std::move(onExecute), time);
        return [debounce](T t) { debounce->Execute(std::move(t)); };
    }

    engine::Event<T> onExecute;

    // Takes the value (OnValue), then cancels the pending run and arms a new one.
    void Execute(T t) {
        OnValue(std::move(t));
        if (timer != -1) Timer::ClearTimer(timer);
        timer = Timer::SetTimeOut(
            [this, life = life_.Weak(), keep = this->weak_from_this().lock()] {
                if (life.Alive()) OnExecute();
            },
            time);
    }

protected:
    // Keeps the last value; override to combine the values of a burst instead.
    virtual void OnValue(T t) { value = std::move(t); }

    void OnExecute() {
        engine::WeakLife alive = life_.Weak();
        onExecute.Raise(value);
        if (alive.Alive()) timer = -1;
    }

    T value{};
    float time = 0;
    int timer = -1;

private:
    engine::Lifetime life_;
};
