#pragma once

#include "framework/core/reactive/DispatchLife.h"
#include "framework/core/reactive/GuardedWalk.h"
#include "framework/core/reactive/IIndexChangeObservable.h"
#include "framework/core/reactive/ValueSemantics.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

// The handlers of an indexed collection and their dispatch, shared by ObservableArray and ObservableList.
// - Dispatch is the guarded index walk (GuardedWalk.h); there is no re-entrancy guard, so a handler that changes
//   an element starts a nested dispatch that runs to its end first.
// - A handler may destroy the collection it is called by: the dispatch then stops without touching it.
template <class T>
class IndexChangeObservable : public virtual IIndexChangeObservable<T> {
public:
    using Handler = typename IIndexChangeObservable<T>::Handler;

    std::string name;  // for log texts only

    IndexChangeObservable(const IndexChangeObservable&) = delete;
    IndexChangeObservable& operator=(const IndexChangeObservable&) = delete;
    ~IndexChangeObservable() override = default;

    void On(Handler handler) final {
        if (std::find(_list.begin(), _list.end(), handler) == _list.end()) _list.push_back(std::move(handler));
    }
    void OnAndInit(Handler handler) final {
        On(handler);
        _Init(handler);
    }
    void Off(const Handler& handler) final {
        auto it = std::find(_list.begin(), _list.end(), handler);
        if (it != _list.end()) _list.erase(it);
    }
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

protected:
    IndexChangeObservable() = default;
    explicit IndexChangeObservable(std::string label) : name(std::move(label)) {}

    // Calls only this handler once per element, each call guarded (a failure is logged as the exception alone).
    virtual void _Init(const Handler& handler) = 0;

    // Dispatches (index, new = value1, old = value2). Pass values that no handler can change.
    void Emit(int index, const T& value1, const T& value2) {
        if (_list.empty()) return;
        Reactive::DispatchScope scope(life_);
        const auto describe = [&] {
            return name + ", " + std::to_string(index) + " : " + Reactive::Text(value2) + " -> " +
                   Reactive::Text(value1);
        };
        Reactive::GuardedWalk(_list, kTexts, describe, scope.Flag(), index, value1, value2);
    }

    // One guarded start-up call of _Init; false when the handler destroyed the collection.
    bool InitCall(const Handler& handler, int index, const T& element) {
        Reactive::DispatchScope scope(life_);
        try {
            handler(index, element, element);
        } catch (...) {
            if (scope.Alive()) engine::Log::Exception(std::current_exception());
        }
        return scope.Alive();
    }

    std::vector<Handler> _list;  // in order of subscription, each handler once

private:
    // One text for arrays and lists.
    static constexpr Reactive::WalkTexts kTexts{"[ObservableArray]", "[ObservableArray] Emit error with name : "};

    Reactive::DispatchLife life_;
};
