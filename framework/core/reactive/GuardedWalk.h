#pragma once

#include "engine/core/Delegate.h"

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

// The guarded index walk: how every reactive value, indexed collection, event centre and board calls its
// handlers.
// - The walk reads the live handler list by index, with no copy, so handlers may subscribe and unsubscribe while
//   it runs. After each call the index moves on only when the number of handlers is unchanged; otherwise the
//   new number is remembered and the same position is called again. So a handler that removes itself is followed
//   by the one that moved into its place, one that subscribes another (or removes a later one) is called a
//   second time, new handlers are called when the walk reaches them, and a cleared list ends the walk.
// - A failing handler is logged (the notifier's text with the details, then the exception) and the walk goes on.
// - Bounds, so that no handler can hold a dispatch for ever: one handler is called at most kWalkRepeatLimit times
//   in a row at one position while the number of handlers keeps changing, then the walk moves past it; and a walk
//   makes at most kWalkExtraCallLimit calls beyond the handlers it started with, then ends. Either cut writes one
//   warning per walk.

namespace Reactive {

inline constexpr int kWalkRepeatLimit = 10;
inline constexpr int kWalkExtraCallLimit = 10000;

// The log texts of one notifier.
struct WalkTexts {
    std::string_view tag;        // "[Observable]": starts the notifier's warnings
    std::string_view errorText;  // "[Observable] Emit error with name : ": followed by the details
};

namespace walk_detail {

// The two error entries of a failing handler: the text with the details, then the exception.
void LogFailure(const WalkTexts& texts, const std::string& details, const std::exception_ptr& failure);
void WarnRepeats(const WalkTexts& texts, const std::string& details);
void WarnCallLimit(const WalkTexts& texts, const std::string& details);

}  // namespace walk_detail

// Walks list, calling each handler with args.
// - describe() gives the details for log texts; it is called only when something is logged.
// - alive, when given, reads false once a handler destroyed the notifier that owns list: the walk then returns
//   at once without touching list again. Without it, list must outlive the walk (hold it).
// - args must not change while the walk runs: pass the dispatch's own copies, never the notifier's fields.
template <class Handler, class Describe, class... Args>
void GuardedWalk(const std::vector<Handler>& list, const WalkTexts& texts, const Describe& describe, const bool* alive,
                 const Args&... args) {
    const auto dead = [alive] { return alive != nullptr && !*alive; };
    std::size_t index = 0;
    std::size_t count = list.size();
    const std::size_t callLimit = count + static_cast<std::size_t>(kWalkExtraCallLimit);
    std::size_t calls = 0;
    int repeats = 0;
    bool warned = false;
    while (index < list.size()) {
        const engine::DelegateTarget called = list[index].Target();
        std::exception_ptr failure;
        try {
            list[index](args...);
        } catch (...) {
            // Every failure, not only std::exception: a guarded walk never lets a handler stop the dispatch.
            failure = std::current_exception();
        }
        if (dead()) return;
        if (failure) walk_detail::LogFailure(texts, describe(), failure);
        ++calls;
        if (list.size() == count) {
            ++index;
            repeats = 0;
        } else {
            count = list.size();
            if (index < count && list[index].Target() == called) {
                if (++repeats >= kWalkRepeatLimit) {
                    if (!warned) walk_detail::WarnRepeats(texts, describe());
                    warned = true;
                    ++index;
                    repeats = 0;
                }
            } else {
                repeats = 0;
            }
        }
        if (calls >= callLimit && index < list.size()) {
            if (!warned) walk_detail::WarnCallLimit(texts, describe());
            return;
        }
    }
}

}  // namespace Reactive
