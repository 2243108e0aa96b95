#pragma once

#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::testing {

// An X display for the tests and benchmarks that draw: $DISPLAY when it is set, else an Xvfb server started on a
// free display number (Xvfb picks it with -displayfd) and stopped when the program ends. Also selects Mesa's
// software renderer (one thread of it for tests), so that pixels do not depend on the machine's GPU, and turns off
// Mesa's shader cache on disk: its writer thread can still be running when the process ends, where it makes
// LeakSanitizer's exit check fail ("LeakSanitizer has encountered a fatal error") in the sanitizer build.
class VirtualDisplay {
public:
    // True when a display is there (started now if needed); why not in reason.
    static bool Ensure(std::string& reason, bool oneThread = true);
};

}  // namespace engine::testing

// ==== implementation ====

namespace engine::testing {

namespace virtual_display_detail {

inline pid_t server = 0;

inline void StopServer() {
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = 0;
    }
}

inline std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

}  // namespace virtual_display_detail

inline bool VirtualDisplay::Ensure(std::string& reason, bool oneThread) {
    using namespace virtual_display_detail;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (oneThread) setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    if (const char* display = std::getenv("DISPLAY"); display && *display) return true;
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        reason = "no X display: $DISPLAY is unset and Xvfb is not installed (apt-get install xvfb)";
        return false;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        reason = "no pipe to hear Xvfb's display number";
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        reason = "Xvfb could not be started";
        return false;
    }
    server = child;
    std::atexit(StopServer);
    // Xvfb writes the number once it accepts clients.
    std::string number;
    pollfd wait{pipeFds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (number.empty()) {
        StopServer();
        reason = "Xvfb started but named no display within 10 s";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace engine::testing
