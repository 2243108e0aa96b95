#pragma once

#include "framework/core/reactive/Observable.h"

#include <cstdint>
#include <string>

namespace Orvane::PlayStage::Role {

// An input gate of a role (move, jump, attack, read): open while no effect holds it closed.
// - Every write of false is one closer, every write of true takes one closer back; the value is true only while
//   no closer is left. So with overlapping effects (a recoil during a kneel, a trap ending during a drive) the
//   gate reopens only when the last of them has reopened it; with one closer at a time it reads as a plain bool.
// - An opening with no closer left changes nothing.
// - Listeners hear only the changes of the value, as with every reactive value.
class Gate final : public Observable<bool> {
public:
    explicit Gate(std::string name) : Observable<bool>(true, std::move(name)) {}

    void Set(bool open) override {
        if (open) {
            if (closers_ == 0) return;
            --closers_;
        } else {
            ++closers_;
        }
        const bool value = closers_ == 0;
        if (value == _value) return;
        _value = value;
        Emit(value, !value);
    }
    // Effects holding the gate closed now.
    std::int32_t closers() const { return closers_; }

private:
    std::int32_t closers_ = 0;
};

}  // namespace Orvane::PlayStage::Role
