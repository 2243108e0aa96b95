#pragma once

// Times of single iterations kept in a benchmark, reported as counters: the median and the tail (p99, p99.9,
// maximum), in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace bench {

class Percentiles {
public:
    using Clock = std::chrono::steady_clock;

    explicit Percentiles(std::size_t expected) { micros_.reserve(expected); }

    void Add(Clock::duration elapsed) { micros_.push_back(std::chrono::duration<double, std::micro>(elapsed).count()); }

    // Sets the counters p50_us, p99_us, p999_us and max_us on state.
    void Report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        auto at = [this](double q) {
            std::size_t i = std::size_t(q * double(micros_.size() - 1) + 0.5);
            return micros_[std::min(i, micros_.size() - 1)];
        };
        state.counters["p50_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["p999_us"] = at(0.999);
        state.counters["max_us"] = micros_.back();
    }

private:
    std::vector<double> micros_;
};

// The median, p99 and maximum of millisecond samples as counters named prefix + "median_ms" and so on.
inline void ReportMilliseconds(benchmark::State& state, std::vector<double> samples, const std::string& prefix = "") {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * double(samples.size() - 1) + 0.5))];
    };
    state.counters[prefix + "median_ms"] = at(0.5);
    state.counters[prefix + "p99_ms"] = at(0.99);
    state.counters[prefix + "max_ms"] = samples.back();
}

}  // namespace bench
