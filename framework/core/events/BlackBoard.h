#pragma once

#include "framework/core/events/NamedHandlerLists.h"
#include "framework/core/reactive/GuardedWalk.h"
#include "framework/core/reactive/ValueSemantics.h"
#include "engine/core/Delegate.h"
#include "engine/reflect/Box.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A board of named values shared by several owners; handlers subscribe to the changes of one key and are called
// with (new value, old value).
// - BlackBoard<T> holds values of one type; BlackBoard<> holds any value (engine::Box), which handles
//   (BBCache<T>) read and write as one type each.
// - A key without a value reads as T's default (none), so writing the default there stores nothing.
// - Set compares (Reactive::Equals), stores, then dispatches by the guarded index walk (GuardedWalk.h) over the
//   list found when it starts, which the dispatch holds (as event centres do). No re-entrancy guard.
// - Frame-loop thread only. Not copyable: handles and subscribers refer to the board itself.
template <class T = engine::Box>
class BlackBoard {
public:
    using Handler = engine::Delegate<void(const T&, const T&)>;

    BlackBoard() = default;
    BlackBoard(const BlackBoard&) = delete;
    BlackBoard& operator=(const BlackBoard&) = delete;

    // --- subscribing ---
    void On(std::string_view name, Handler handler) {
        NamedHandlerLists<Handler>::AddOnce(_dict, name, std::move(handler));
    }
    // Subscribes, then calls the handler with (Get(name), Get(name)). Not guarded: its failure reaches the caller,
    // after the handler is subscribed.
    void OnAndInit(std::string_view name, Handler handler) {
        On(name, handler);
        const T current = Get(name);
        handler(current, current);
    }
    // Removes the handler (absence is ignored), and the key's list with its last handler.
    void Off(std::string_view name, const Handler& handler) {
        NamedHandlerLists<Handler>::RemoveFirst(_dict, name, handler);
    }
    void Listen(bool isOn, std::string_view name, Handler handler) {
        if (isOn)
            On(name, std::move(handler));
        else
            Off(name, handler);
    }
    void ListenAndInit(bool isOn, std::string_view name, Handler handler) {
        if (isOn)
            OnAndInit(name, std::move(handler));
        else
            Off(name, handler);
    }

    // --- values ---
    // The value under the key, or T's default when it has none.
    T Get(std::string_view name) const {
        auto it = _values.find(name);
        return it == _values.end() ? T{} : it->second;
    }
    // Compares with Get(name); a different value is stored, then the key's handlers hear (value, old).
    void Set(std::string_view name, T value) {
        T old = Get(name);
        if (Reactive::Equals(old, value)) return;
        auto it = _values.find(name);
        if (it == _values.end())
            _values.emplace(std::string(name), value);
        else
            it->second = value;
        Emit(name, value, old);
    }

protected:
    // Dispatches (new = value1, old = value2) to the key's handlers. Pass values that no handler can change.
    void Emit(std::string_view name, const T& value1, const T& value2) {
        auto it = _dict.find(name);
        if (it == _dict.end()) return;
        // Held for the whole dispatch: an Off meanwhile may drop it from the map, never free it.
        std::shared_ptr<List> list = it->second;
        const auto describe = [&] {
            return std::string(name) + ", " + Reactive::Text(value2) + " -> " + Reactive::Text(value1);
        };
        Reactive::GuardedWalk(*list, kTexts, describe, nullptr, value1, value2);
    }

private:
    using List = typename NamedHandlerLists<Handler>::List;
    static constexpr Reactive::WalkTexts kTexts{"[BlackBoard]", "[BlackBoard] Emit error with name : "};

    std::map<std::string, T, std::less<>> _values;
    // Every list holds at least one handler; lists are shared only with running dispatches.
    typename NamedHandlerLists<Handler>::Table _dict;
};
