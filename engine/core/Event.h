#pragma once

#include "engine/core/Delegate.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The plain multicast event: subscribers are called in order of subscription and nothing is caught.
// - Add appends, so a handler added twice is called twice; Remove takes the last equal entry.
// - Raise walks the list as it was when the raise began: handlers added or removed meanwhile take effect from the
//   next raise. A failing subscriber stops the raise and its exception reaches the caller of Raise.
// - Adding or removing an empty delegate does nothing.
// Raise allocates nothing: a running raise shares the list, and a change made meanwhile copies it first.
template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    // --- subscribers ---
    void Add(Handler handler) {
        if (!handler) return;
        Own().push_back(std::move(handler));
    }
    void Remove(const Handler& handler) {
        if (!handler || !handlers_) return;
        for (std::size_t i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i] == handler) {
                auto& list = Own();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    void Clear() { handlers_.reset(); }
    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    // --- raising ---
    void Raise(A... args) const {
        if (!handlers_) return;
        std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
        for (const Handler& handler : *snapshot) handler(args...);
    }

private:
    // The list, made private to this event before a change (a raise in progress keeps the old one).
    std::vector<Handler>& Own() {
        if (!handlers_) {
            handlers_ = std::make_shared<std::vector<Handler>>();
        } else if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
        }
        return *handlers_;
    }

    std::shared_ptr<std::vector<Handler>> handlers_;  // null until the first Add; shared with running raises
};

}  // namespace engine
