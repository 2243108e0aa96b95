#pragma once

#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>

namespace engine::testing {

// Keeps swapping the file name `swap` between a link to `outside` (a file beyond the assets root) and a link to
// `inside` (a sibling's name, relative), on a thread of its own until it goes. Each swap is a rename, so the name
// always exists (it is made before the constructor returns): a loader that checks one file and reads another meets the
// outside one sooner or later.
class LinkSwapper {
public:
    LinkSwapper(std::filesystem::path swap, std::filesystem::path outside, std::filesystem::path inside)
        : swap_(std::move(swap)), outside_(std::move(outside)), inside_(std::move(inside)) {
        SwapTo(inside_);
        thread_ = std::thread([this] { Run(); });
    }
    ~LinkSwapper() {
        stop_ = true;
        thread_.join();
    }
    LinkSwapper(const LinkSwapper&) = delete;
    LinkSwapper& operator=(const LinkSwapper&) = delete;

    // Swaps made so far; a loader that is fast enough may otherwise run before the thread is first scheduled.
    int Swaps() const { return swaps_; }

private:
    void Run() {
        for (int i = 0; !stop_; ++i) SwapTo(i % 2 == 0 ? outside_ : inside_);
    }
    void SwapTo(const std::filesystem::path& target) {
        const std::filesystem::path next = swap_.parent_path() / ("next" + swap_.extension().string());
        std::error_code ignored;
        std::filesystem::remove(next, ignored);
        std::filesystem::create_symlink(target, next, ignored);
        std::filesystem::rename(next, swap_, ignored);
        ++swaps_;
    }

    std::filesystem::path swap_, outside_, inside_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> swaps_ = 0;
    std::thread thread_;
};

}  // namespace engine::testing
