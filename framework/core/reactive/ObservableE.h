#pragma once

#include "framework/core/reactive/DispatchLife.h"
#include "framework/core/reactive/IObservable.h"
#include "framework/core/reactive/ValueSemantics.h"
#include "engine/base/Log.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A reactive value whose handlers are called from the list as it was when the change happened: subscriptions and
// removals made during a dispatch take effect from the next one.
// - Subscribing a handler again moves it to the end of the order; a handler is never subscribed twice.
// - A failing handler is logged (as Observable's are) and the next one runs. No re-entrancy guard: a handler that
//   writes the value starts a nested dispatch that runs to its end first.
// - No Set, Get or QuiteSet, and no subclass hook: every operation is final.
// - A handler may destroy the value it is called by: the dispatch then stops without touching it.
// - Frame-loop thread only. Not copyable.
// The snapshot costs nothing unless the list changes during a dispatch: a dispatch shares the list, and a change
// made meanwhile copies it first.
template <class T>
class ObservableE : public IObservable<T> {
public:
    using Handler = typename IListenable<T>::Handler;

    std::string name;  // for log texts only

    // --- making: no constructor notifies anybody ---
    explicit ObservableE(T value) : _value(std::move(value)) {}
    ObservableE(T value, std::string name) : name(std::move(name)), _value(std::move(value)) {}
    ObservableE(const ObservableE&) = delete;
    ObservableE& operator=(const ObservableE&) = delete;
    ~ObservableE() override = default;

    // --- value ---
    T Value() const final { return _value; }
    // Compares, stores, then tells the handlers; an equal value changes nothing.
    void Value(T value) final {
        if (Reactive::Equals(_value, value)) return;
        T old = std::exchange(_value, value);
        Emit(value, old);
    }

    // --- handlers ---
    void On(Handler handler) final {
        Remove(handler);
        Add(std::move(handler));
    }
    // A failure of the first call is logged (the exception alone) and swallowed.
    void OnAndInit(Handler handler) final {
        On(handler);
        const T current = _value;
        try {
            handler(current, current);
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
    void Off(const Handler& handler) final { Remove(handler); }
    void Listen(bool isOn, Handler handler) final {
        if (isOn)
            On(std::move(handler));
        else
            Off(handler);
    }
    void ListenAndInit(bool isOn, Handler handler) final {
        if (isOn)
            OnAndInit(std::move(handler));
        else
            Off(handler);
    }
    void ClearListen() final { _event.reset(); }
    void ClearValue() final { _value = T{}; }
    void ClearAll() final {
        ClearListen();
        ClearValue();
    }

protected:
    // Dispatches (new = value1, old = value2) to a snapshot of the handlers.
    void Emit(const T& value1, const T& value2) {
        if (!_event || _event->empty()) return;
        const std::shared_ptr<const List> snapshot = _event;
        Reactive::DispatchScope scope(life_);
        for (const Handler& handler : *snapshot) {
            try {
                handler(value1, value2);
            } catch (...) {
                if (!scope.Alive()) return;
                engine::Log::Error("[Observable] Emit error with name : " + name + ", " + Reactive::Text(value2) +
                                   " -> " + Reactive::Text(value1));
                engine::Log::Exception(std::current_exception());
            }
            if (!scope.Alive()) return;
        }
    }

private:
    using List = std::vector<Handler>;

    void Add(Handler handler) { Own().push_back(std::move(handler)); }
    // Takes out the last equal entry; absence is ignored.
    void Remove(const Handler& handler) {
        if (!_event) return;
        for (std::size_t i = _event->size(); i-- > 0;) {
            if ((*_event)[i] == handler) {
                List& list = Own();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    // The list, made private to this value before a change (a running dispatch keeps the old one).
    List& Own() {
        if (!_event)
            _event = std::make_shared<List>();
        else if (_event.use_count() > 1)
            _event = std::make_shared<List>(*_event);
        return *_event;
    }

    T _value;
    std::shared_ptr<List> _event;  // none until the first subscription; shared with running dispatches
    Reactive::DispatchLife life_;
};
