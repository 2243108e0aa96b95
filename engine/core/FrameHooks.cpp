/*
 * Keeps a list of callbacks for each frame point and calls them in the order they were added.
 * Removing or clearing hooks while their list is being walked only zeroes their ids; the outermost
 * walk of that list erases them when it ends, so the indexes of a running walk stay valid.
 */
#include "engine/core/FrameHooks.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/CallbackScope.h"

#include <algorithm>
#include <exception>

namespace engine {

HookId FrameHooks::Add(HookPoint point, std::function<void()> hook) {
    if (!hook) throw InvalidArgument("engine: AddHook with an empty function");
    HookId id = nextId_++;
    lists_[std::size_t(point)].entries.push_back(std::make_unique<Entry>(Entry{id, std::move(hook)}));
    return id;
}

bool FrameHooks::Remove(HookId id) {
    // An entry removed during a walk has id 0 until it is erased, so searching for 0 could find
    // one.
    if (id == 0) return false;
    for (List& list : lists_) {
        auto it = std::find_if(list.entries.begin(), list.entries.end(), [&](const auto& e) { return e->id == id; });
        if (it == list.entries.end()) continue;
        if (list.walking > 0) {
            // The hook may be the one running: keep its function alive until the walk ends.
            (*it)->id = 0;
            list.holes = true;
        } else {
            list.entries.erase(it);
        }
        return true;
    }
    return false;
}

void FrameHooks::Run(HookPoint point) {
    List& list = lists_[std::size_t(point)];
    ++list.walking;
    // Hooks added by a running hook land at n or beyond and wait for the next walk.
    const std::size_t n = list.entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* entry = list.entries[i].get();
        if (entry->id == 0) continue;
        CallbackScope scope;
        try {
            entry->call();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    --list.walking;
    // If a hook runs its own point again, walking reaches 2 and the inner walk leaves the holes to
    // the outer one.
    if (list.walking == 0 && list.holes) {
        std::erase_if(list.entries, [](const auto& e) { return e->id == 0; });
        list.holes = false;
    }
}

std::size_t FrameHooks::Count(HookPoint point) const {
    const List& list = lists_[std::size_t(point)];
    return std::size_t(
        std::count_if(list.entries.begin(), list.entries.end(), [](const auto& e) { return e->id != 0; }));
}

void FrameHooks::Clear() {
    for (List& list : lists_) {
        if (list.walking > 0) {
            for (auto& e : list.entries) e->id = 0;
            list.holes = true;
        } else {
            list.entries.clear();
        }
    }
}

}  // namespace engine
