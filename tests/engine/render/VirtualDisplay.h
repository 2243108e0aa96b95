#pragma once

#include <string>

namespace engine::testing {

// An X display for the tests that draw: $DISPLAY when it is set, else an Xvfb server started on a free display
// number (Xvfb picks it with -displayfd) and stopped when the test program ends. Also selects Mesa's software
// renderer with one thread, so that pixels do not depend on the machine's GPU.
class VirtualDisplay {
public:
    // True when a display is there (started now if needed); why not in reason.
    static bool Ensure(std::string& reason);
};

}  // namespace engine::testing
