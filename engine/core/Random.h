#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A deterministic pseudo-random stream: one seed gives the same numbers on every platform and standard library.
// - The engine is the standard's 32-bit Mersenne Twister, whose output the standard fixes; the mapping to ranges is
//   our own (the standard distributions differ between libraries).
// - Every Range and Value call takes one number from the stream (an integer range may take more, rarely, to stay
//   unbiased), also when the range is a single value, so a collapsing range does not shift later draws.
class Rng {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489;

    explicit Rng(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}

    // Restarts the stream.
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // The next raw 32 bits.
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

    // --- draws ---
    // An integer in [min, maxExclusive), uniform; min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive], both ends included; with min > maxInclusive, in [maxInclusive, min].
    // Bounds must be finite.
    float Range(float min, float maxInclusive);
    // A float in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
    float Value();

private:
    std::mt19937 engine_;
};

// The one generator shared by the whole game (main thread only). It starts from Rng::kDefaultSeed, so a run that
// sets no seed is repeatable; the executable seeds it at start-up.
class Random {
public:
    static Rng& Shared();

    static void Seed(std::uint32_t seed) { Shared().Seed(seed); }
    static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return Shared().Range(min, maxInclusive); }
    static float Value() { return Shared().Value(); }
};

}  // namespace engine
