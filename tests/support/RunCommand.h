#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace engine::testing {

struct CommandResult {
    int status = -1;  // the exit status; -1 when the command could not start or did not exit by itself
    std::string out;  // its standard output
};

// Runs command through the shell and waits for it, reading its standard output whole.
inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

}  // namespace engine::testing
