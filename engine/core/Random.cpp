#include "engine/core/Random.h"

namespace engine {

int Rng::Range(int min, int maxExclusive) {
    std::uint32_t x = Next();
    if (maxExclusive <= min) return min;
    // Lemire's multiply-and-reject: the high half of x * span is uniform in [0, span) once the few low halves
    // that would favour some results are rejected.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t product = static_cast<std::uint64_t>(x) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;  // 2^32 mod span
        while (low < threshold) {
            x = Next();
            product = static_cast<std::uint64_t>(x) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Rng::Value() {
    // 24 bits fit a float exactly, and the division is correctly rounded: the same result everywhere.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Rng::Range(float min, float maxInclusive) {
    const float t = Value();
    // In double the product of a 24-bit t and a float span is exact, so a fused multiply-add (which some compilers
    // substitute) and a separate multiply and add give the same result.
    const double value = double(min) + (double(maxInclusive) - double(min)) * double(t);
    auto result = static_cast<float>(value);
    const float lo = min < maxInclusive ? min : maxInclusive;
    const float hi = min < maxInclusive ? maxInclusive : min;
    if (result < lo) result = lo;
    if (result > hi) result = hi;
    return result;
}

Rng& Random::Shared() {
    static Rng shared;
    return shared;
}

}  // namespace engine
