#pragma once

#include "engine/base/Failure.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <fmt/format.h>

namespace Orvane::PlayStage {

// A handle to an engine Object seen through one of its interfaces (an input listener, a readable): reads null
// once the object is destroyed, so it may be kept across frames.
template <class I>
class LiveRef {
public:
    LiveRef() = default;
    // Usage when item is not an engine Object (its life could not be followed).
    explicit LiveRef(I& item) : item_(&item), object_(dynamic_cast<engine::Object*>(&item)) {
        if (!object_) throw engine::Usage(fmt::format("LiveRef: [{}] is not an engine object", typeid(item).name()));
    }
    // The interface, or null when none or destroyed.
    I* Get() const { return object_ ? item_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const LiveRef& a, const LiveRef& b) { return a.item_ == b.item_ && a.object_ == b.object_; }

private:
    I* item_ = nullptr;
    engine::Ref<engine::Object> object_;
};

}  // namespace Orvane::PlayStage
