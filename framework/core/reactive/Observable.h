#pragma once

#include "framework/core/reactive/DispatchLife.h"
#include "framework/core/reactive/GuardedWalk.h"
#include "framework/core/reactive/IObservable.h"
#include "framework/core/reactive/ValueSemantics.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The standard reactive value: holds one T and tells its handlers of every change, in order of subscription.
// - Set compares (Reactive::Equals), stores, then dispatches (new, old), so handlers already read the new value.
// - Dispatch is the guarded index walk (GuardedWalk.h): a failing handler is logged and the next one runs.
// - Re-entrancy guard: while the outermost dispatch runs, the first ten dispatches of this value that start (in
//   handlers, directly or through other code) run normally; every later one is refused with a warning and its
//   value stays stored unnotified. It counts dispatch starts, not nesting depth.
// - Subclasses override Set only (persisted values, the end-of-frame variant); Value writes go through it.
// - A handler may destroy the value it is called by: the dispatch then stops without touching it.
// - Frame-loop thread only. Not copyable: handlers and owners refer to the object itself.
// NOTE: for T = std::string the constructors (value, name) and (name, value) are one signature: it reads
// (value, name).
template <class T>
class Observable : public IObservable<T> {
public:
    using Handler = typename IListenable<T>::Handler;

    std::string name;  // for log texts only

    // --- making: no constructor notifies anybody ---
    Observable() = default;
    explicit Observable(T value) : _value(std::move(value)) {}
    Observable(T value, std::string name) : name(std::move(name)), _value(std::move(value)) {}
    Observable(std::string name, T value)
        requires(!std::is_same_v<T, std::string>)
        : name(std::move(name)), _value(std::move(value)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;
    ~Observable() override = default;

    // --- value ---
    T Value() const final { return _value; }
    // Goes through the virtual Set, so a subclass's override governs it.
    void Value(T value) final { Set(std::move(value)); }
    virtual T Get() const final { return _value; }
    // Compares, stores, then tells the handlers; an equal value changes nothing.
    virtual void Set(T value);
    // Stores without comparing and without telling anybody.
    void QuiteSet(T t) { _value = std::move(t); }

    // --- handlers ---
    void On(Handler handler) final;
    // The call is made also when the handler was already subscribed; a failure of it is logged and swallowed.
    void OnAndInit(Handler handler) final;
    void Off(const Handler& handler) final;
    void Listen(bool isOn, Handler handler) final;
    void ListenAndInit(bool isOn, Handler handler) final;
    void ClearListen() final { _list.clear(); }
    void ClearValue() final { _value = T{}; }
    void ClearAll() final {
        ClearListen();
        ClearValue();
    }

protected:
    // Dispatches (new = value1, old = value2). Pass values that no handler can change (Set's own copies).
    void Emit(const T& value1, const T& value2);

    T _value{};  // written directly by subclasses to load a value without notifying

private:
    static constexpr Reactive::WalkTexts kTexts{"[Observable]", "[Observable] Emit error with name : "};
    static constexpr int kLoopLimit = 10;

    std::vector<Handler> _list;  // in order of subscription, each handler once
    int loopCount = -1;          // dispatches started during the outermost one; -1 when none runs
    Reactive::DispatchLife life_;
};

// ==== implementation ====

template <class T>
void Observable<T>::Set(T value) {
    if (Reactive::Equals(_value, value)) return;
    T old = std::exchange(_value, value);
    Emit(value, old);
}

template <class T>
void Observable<T>::On(Handler handler) {
    if (std::find(_list.begin(), _list.end(), handler) != _list.end()) return;
    _list.push_back(std::move(handler));
}

template <class T>
void Observable<T>::OnAndInit(Handler handler) {
    On(handler);
    const T current = _value;  // the handler may write the value while it reads its arguments
    try {
        handler(current, current);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

template <class T>
void Observable<T>::Off(const Handler& handler) {
    auto it = std::find(_list.begin(), _list.end(), handler);
    if (it != _list.end()) _list.erase(it);
}

template <class T>
void Observable<T>::Listen(bool isOn, Handler handler) {
    if (isOn)
        On(std::move(handler));
    else
        Off(handler);
}

template <class T>
void Observable<T>::ListenAndInit(bool isOn, Handler handler) {
    if (isOn)
        OnAndInit(std::move(handler));
    else
        Off(handler);
}

template <class T>
void Observable<T>::Emit(const T& value1, const T& value2) {
    if (_list.empty()) return;
    const int entry = loopCount;
    ++loopCount;
    if (loopCount > kLoopLimit) {
        engine::Log::Warning("[Observable][Emit] emit has breaked because loop over 10 times with " + name);
        return;
    }
    Reactive::DispatchScope scope(life_);
    // Lowers the counter also when logging fails, so a failure never leaves this value refusing every dispatch.
    struct Lower {
        Observable& self;
        const Reactive::DispatchScope& scope;
        bool outermost;
        ~Lower() {
            if (outermost && scope.Alive()) self.loopCount = -1;
        }
    } lower{*this, scope, entry == -1};
    const auto describe = [&] { return name + ", " + Reactive::Text(value2) + " -> " + Reactive::Text(value1); };
    Reactive::GuardedWalk(_list, kTexts, describe, scope.Flag(), value1, value2);
}
