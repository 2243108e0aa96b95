#pragma once

namespace engine {

// Marks user code that the engine runs (callbacks, hooks, routine steps): while one is open the engine runs no
// frame and releases no object memory, so the code that called out never returns into freed memory.
class CallbackScope {
public:
    CallbackScope() { ++depth_; }
    ~CallbackScope() { --depth_; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

    static bool Inside() { return depth_ > 0; }

private:
    static inline int depth_ = 0;  // main thread only, like the rest of the engine
};

}  // namespace engine
