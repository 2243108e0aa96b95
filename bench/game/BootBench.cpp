// Boot of the game, headless: the wall time from starting the process to the home page being shown, with a fresh
// process, the real assets and a preference store on disk. What it measures is the machine's work of a boot
// (process start, configuration, scenes, templates, the first commits), not what a player waits for: a headless run
// steps fixed frames as fast as they run, so the loading page's fill, which takes 0.5 s of game time, passes in a
// few frames here, while a windowed run shows it for 0.5 s of real time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

// What the game writes when the home page is on screen.
constexpr std::string_view kHomeShown = "home page shown";

// Starts the game with its log on a pipe and returns the seconds until the home page line appears; the process is
// then stopped. Throws when the game ends or stays silent for 30 s without showing the home page.
double BootOnce(const std::filesystem::path& dataDir) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string dir = dataDir.string();
    char* argv[] = {const_cast<char*>(ORVANE_BINARY),
                    const_cast<char*>("--headless"),
                    const_cast<char*>("--seconds"),
                    const_cast<char*>("30"),
                    const_cast<char*>("--data-dir"),
                    const_cast<char*>(dir.c_str()),
                    nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ORVANE_BINARY, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("could not start " + std::string(ORVANE_BINARY));
    }

    std::string log;
    double seconds = -1;
    char buffer[4096];
    pollfd fd{out[0], POLLIN, 0};
    while (seconds < 0 && poll(&fd, 1, 30000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        log.append(buffer, static_cast<std::size_t>(n));
        if (log.find(kHomeShown) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    if (seconds < 0) throw std::runtime_error("the game never showed the home page:\n" + log);
    return seconds;
}

// first: a new data directory every time (a first play, saved data created); otherwise the second and later
// starts of one installation.
void BM_BootToHomePage(benchmark::State& state) {
    const bool first = state.range(0) == 1;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("orvane-boot-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    if (!first) BootOnce(root / "kept");  // the installation's first play, not measured
    int run = 0;
    for (auto _ : state) {
        const std::filesystem::path dataDir = first ? root / ("fresh-" + std::to_string(run++)) : root / "kept";
        try {
            state.SetIterationTime(BootOnce(dataDir));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    std::filesystem::remove_all(root);
    state.SetLabel("wall time to the home page, headless (game time runs ahead of real time)");
}
BENCHMARK(BM_BootToHomePage)
    ->ArgName("firstPlay")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
