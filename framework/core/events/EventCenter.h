#pragma once

#include "framework/core/events/NamedHandlerLists.h"
#include "framework/core/reactive/GuardedWalk.h"
#include "engine/core/Delegate.h"
#include "engine/reflect/Enum.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A hub of named events: owners emit an event by name and the handlers subscribed to that name are called.
// - EventCenter<> carries nothing; EventCenter<T> carries one T to every handler.
// - A name is a text or an enumeration member, which stands for its member name: the member Start of any
//   enumeration and the text "Start" are one event.
// - Each name keeps its handlers in order of subscription, each handler once; a name leaves the centre with its
//   last handler.
// - Dispatch is the guarded index walk (GuardedWalk.h) over the list found when it starts: a failing handler is
//   logged and the next one runs. The dispatch holds that list, so a Clear during it leaves every remaining
//   handler of it called, and a handler subscribed after its name's list was emptied waits for the next emit.
// - No re-entrancy guard: a handler may emit any event, also its own, and the inner dispatch runs to its end first.
// - Frame-loop thread only. Not copyable: subscribers refer to the centre itself.
template <class T = void>
class EventCenter;

namespace events_detail {

template <class... A>
class EventHub {
public:
    using Handler = engine::Delegate<void(A...)>;

    EventHub() = default;
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;

    // --- subscribing ---
    void On(std::string_view name, Handler handler) {
        NamedHandlerLists<Handler>::AddOnce(_dict, name, std::move(handler));
    }
    template <engine::DescribedEnum E>
    void On(E name, Handler handler) {
        On(EnumKey(name), std::move(handler));
    }

    // Removes the handler (absence is ignored), and the name with its last handler.
    void Off(std::string_view name, const Handler& handler) {
        NamedHandlerLists<Handler>::RemoveFirst(_dict, name, handler);
    }
    template <engine::DescribedEnum E>
    void Off(E name, const Handler& handler) {
        Off(EnumKey(name), handler);
    }

    void Listen(bool isOn, std::string_view name, Handler handler) {
        if (isOn)
            On(name, std::move(handler));
        else
            Off(name, handler);
    }
    template <engine::DescribedEnum E>
    void Listen(bool isOn, E name, Handler handler) {
        Listen(isOn, EnumKey(name), std::move(handler));
    }

    // --- emitting: Emit and EmitQuiet behave the same ---
    void EmitQuiet(std::string_view name, A... args) { _Emit(name, args..., false); }
    template <engine::DescribedEnum E>
    void EmitQuiet(E name, A... args) {
        _Emit(EnumKey(name), args..., false);
    }
    void Emit(std::string_view name, A... args) { _Emit(name, args..., true); }
    template <engine::DescribedEnum E>
    void Emit(E name, A... args) {
        _Emit(EnumKey(name), args..., true);
    }

    // --- clearing ---
    // Removes every name with its handlers; running dispatches keep the lists they hold.
    void Clear() { _dict.clear(); }
    void Clear(std::string_view name) {
        auto it = _dict.find(name);
        if (it != _dict.end()) _dict.erase(it);
    }
    template <engine::DescribedEnum E>
    void Clear(E name) {
        Clear(EnumKey(name));
    }

private:
    using List = typename NamedHandlerLists<Handler>::List;
    static constexpr Reactive::WalkTexts kTexts{"[EventCenter]", "[EventCenter] Emit error with name : "};

    // The event name of an enumeration value: its member name (static storage, nothing allocated), or the decimal
    // text of a value that no member holds. Lives as long as the call it is made for.
    class EnumKey {
    public:
        template <engine::DescribedEnum E>
        explicit EnumKey(E value) : text_(engine::FindEnumName(value)) {
            if (text_.empty()) {
                decimal_ = engine::EnumName(value);
                text_ = decimal_;
            }
        }
        EnumKey(const EnumKey&) = delete;
        EnumKey& operator=(const EnumKey&) = delete;
        operator std::string_view() const { return text_; }

    private:
        std::string_view text_;
        std::string decimal_;
    };

    // isLog is not read: both emit forms log the same.
    void _Emit(std::string_view name, A... args, bool isLog) {
        // Held for the whole dispatch: a Clear or Off meanwhile may drop it from the map, never free it.
        std::shared_ptr<List> list = _GetList(name);
        if (!list) return;
        const auto describe = [name] { return std::string(name); };
        Reactive::GuardedWalk(*list, kTexts, describe, nullptr, args...);
    }

    std::shared_ptr<List> _GetList(std::string_view name) const {
        auto it = _dict.find(name);
        return it == _dict.end() ? nullptr : it->second;
    }

    // Every list holds at least one handler; lists are shared only with running dispatches.
    typename NamedHandlerLists<Handler>::Table _dict;
};

}  // namespace events_detail

// Events that carry one T (passed by const reference to every handler).
template <class T>
class EventCenter : public events_detail::EventHub<const T&> {};

// Events that carry nothing.
template <>
class EventCenter<void> : public events_detail::EventHub<> {};
