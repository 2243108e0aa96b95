#pragma once

#include "framework/core/reactive/DelaySetter.h"
#include "framework/core/reactive/IObservable.h"
#include "framework/core/timer/Timer.h"

#include <utility>

// Gives any reactive value end-of-frame writes: the writes of one frame made through the decorator reach the
// wrapped value once, at the end of the frame, with the last value written; the wrapped value then compares and
// tells its handlers as for any write.
// - Reading gives the last value written through the decorator (before any, the wrapped value's value when the
//   decorator was made), not the wrapped value itself.
// - Subscriptions and clearing are the wrapped value's own, so handlers hear its changes, which come at the end
//   of the frame for writes made here.
// - Destroying the decorator drops a pending write. Needs the timer service (a running engine) for its first write.
// WARNING: the wrapped value is not owned; it must outlive the decorator.
// NOTE: the setter starts from the wrapped value rather than from T's default, so that a read before any write
// gives the real value and a first write of T's default is not taken for "no change".
template <class T>
class DelayDecorator : public IObservable<T> {
public:
    using Handler = typename IListenable<T>::Handler;

    explicit DelayDecorator(IObservable<T>& owner) : _owner(owner), _delay(owner.Value()) {
        _delay.onSet += engine::Event<T>::Handler::template Bind<&DelayDecorator::OnSet>(*this);
    }
    DelayDecorator(const DelayDecorator&) = delete;
    DelayDecorator& operator=(const DelayDecorator&) = delete;
    ~DelayDecorator() override = default;

    // --- value ---
    T Value() const final { return _delay.Value(); }
    // Held until the end of the frame; a value equal to the one held changes nothing.
    void Value(T value) final { _delay.Value(std::move(value)); }

    // --- the wrapped value's own operations ---
    void On(Handler handler) final { _owner.On(std::move(handler)); }
    void OnAndInit(Handler handler) final { _owner.OnAndInit(std::move(handler)); }
    void Off(const Handler& handler) final { _owner.Off(handler); }
    void Listen(bool isOn, Handler handler) final { _owner.Listen(isOn, std::move(handler)); }
    void ListenAndInit(bool isOn, Handler handler) final { _owner.ListenAndInit(isOn, std::move(handler)); }
    void ClearListen() final { _owner.ClearListen(); }
    void ClearValue() final { _owner.ClearValue(); }
    void ClearAll() final { _owner.ClearAll(); }

private:
    // The end-of-frame report of the setter.
    void OnSet(T t) { _owner.Value(std::move(t)); }

    IObservable<T>& _owner;
    Timer::DelaySetter<T> _delay;
};
