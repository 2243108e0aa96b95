#pragma once

#include <cstdint>

namespace engine {

// The clocks of one engine, advanced by its frame loop. Read through Time.
struct TimeState {
    double time = 0;       // scaled seconds at the start of this frame
    double deltaTime = 0;  // scaled seconds of this frame
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;  // seconds of scaled time per fixed step
    double fixedTime = 0;          // scaled time at the start of the latest fixed step
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;  // longest scaled frame, which bounds the fixed steps of one frame
    std::int64_t frameCount = 0;          // frames begun; 1 during the first
    std::int64_t fixedStepCount = 0;      // fixed steps begun
    bool inFixedStep = false;
    double realtimeOrigin = 0;  // the engine clock's reading at start-up
};

// Time of the current engine (Usage when none), in seconds.
// - Scaled time follows timeScale and stops at 0, fixed steps with it; unscaled time follows the frames' real
//   lengths. Inside a fixed step, Now() is the step's time and DeltaTime() its length, so fixed-step code reads
//   the same names.
// - Read/write values are a pair: TimeScale() / TimeScale(v).
class Time {
public:
    static double Now();
    static double DeltaTime();
    static double UnscaledTime();
    static double UnscaledDeltaTime();
    static double FixedTime();
    static double FixedDeltaTime();
    // InvalidArgument below 0.0001 or not finite.
    static void FixedDeltaTime(double seconds);
    static double TimeScale();
    // InvalidArgument outside 0..100.
    static void TimeScale(double scale);
    static double MaximumDeltaTime();
    // InvalidArgument unless positive.
    static void MaximumDeltaTime(double seconds);
    static std::int64_t FrameCount();
    // From the engine's clock (injectable), not from the frames.
    static double RealtimeSinceStartup();
};

}  // namespace engine
