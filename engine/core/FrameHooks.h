#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Points of the frame where subsystems outside the engine core plug in (see Engine for the whole order).
enum class HookPoint : std::uint8_t {
    Physics,      // each fixed step, first: the physics world steps
    Triggers,     // each fixed step, after Physics: trigger and collision callbacks
    AfterUpdate,  // each frame, after the update callbacks: the framework's time-outs and intervals
    Render,       // each frame, after the late updates
    EndOfFrame,   // each frame, after the end-of-frame routines: the framework's end-of-frame callbacks
};

// Removable id of one hook; counted from 1 across every point, never reused.
using HookId = std::uint64_t;

// Lists of hook functions, one per point, each walked in id order.
// - A hook added during a walk is first called in the next one; one removed during a walk is not called after.
// - A hook that throws is logged and the walk goes on.
class FrameHooks {
public:
    // InvalidArgument for an empty function.
    HookId Add(HookPoint point, std::function<void()> hook);
    // False when id is not a hook (any more).
    bool Remove(HookId id);
    void Run(HookPoint point);
    std::size_t Count(HookPoint point) const;
    void Clear();

private:
    struct Entry {
        HookId id = 0;  // 0 once removed during a walk
        std::function<void()> call;
    };
    struct List {
        // Entries are boxed so that a hook adding another never moves the one that runs.
        std::vector<std::unique_ptr<Entry>> entries;
        int walking = 0;
        bool holes = false;
    };

    std::array<List, 5> lists_;
    HookId nextId_ = 1;
};

}  // namespace engine
