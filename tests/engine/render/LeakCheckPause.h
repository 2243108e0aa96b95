#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::testing {

// Pauses LeakSanitizer from Begin to End (or destruction) in the sanitizer build; does nothing elsewhere.
// NOTE: for what is allocated while a GL window lives: Mesa's software driver keeps allocations for the process's
// life and is unloaded before the leak check, which leaves stacks no suppression can name.
class LeakCheckPause {
public:
    LeakCheckPause() = default;
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
    ~LeakCheckPause() { End(); }

    void Begin() {
#if defined(__SANITIZE_ADDRESS__)
        if (!paused_) __lsan_disable();
#endif
        paused_ = true;
    }
    void End() {
#if defined(__SANITIZE_ADDRESS__)
        if (paused_) __lsan_enable();
#endif
        paused_ = false;
    }

private:
    bool paused_ = false;
};

}  // namespace engine::testing
