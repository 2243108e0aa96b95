#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A named timing log: marks recorded against a high-resolution stopwatch (engine::Clock's monotonic clock, in
// ticks of 100 ns), and one summary written to the engine log when stopped. The application facade times its
// start-up steps with one named "Game". It holds no timer of the timer service.
// NOTE: meant to be reached as Timer::Stopwatch; Timer names its nested helper classes itself.
class Stopwatch {
public:
    // Starts the stopwatch and records the mark "" at once.
    explicit Stopwatch(std::string name);

    std::string name;  // shown in the summary

    // Appends mark with the elapsed ticks now; marks need not be unique. After Stop every mark carries the
    // stopped time.
    void Record(std::string mark);
    // Stops the stopwatch and builds the summary; with forceLog writes it as one information entry, in every
    // build:
    //     <color=#ff00ff>[Stopwatch][Game]</color> Totle 12.0000ms
    //     first mark : 5.0000ms
    //     second mark : 7.0000ms
    // (each line ending in "\n"; milliseconds with four decimals and "," between thousands). The total runs from
    // the first mark to the last; time after the last mark is not counted. The records stay.
    void Stop(bool forceLog);

private:
    // One mark.
    struct _ {
        std::string name;
        int64_t ticks = 0;  // elapsed ticks of the stopwatch when recorded
    };

    int64_t Elapsed() const;

    int64_t start_ = 0;     // monotonic ticks at the start
    int64_t stopped_ = -1;  // elapsed ticks at Stop; -1 while running
    std::vector<_> records;
};
