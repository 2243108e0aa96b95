#pragma once

#include "framework/core/util/UtilSequence.h"
#include "engine/base/Failure.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <vector>

// Random choices drawn from the game's one shared generator (engine::Random).
// - Every operation takes its draws in the order its comment gives, so a seeded run repeats exactly; every draw
//   moves the sequence the rest of the game sees.
// - Float draws are in a closed range [a, b]; integer draws in [a, b), giving a when b equals a.
// - Main thread only.

namespace Util::Random {

// True when a draw in [0, 1] is above 0.5. One draw.
bool Bool();
// -1 when a draw in [0, 1] is above 0.5, else +1. One draw.
float Signum1();
// A magnitude drawn in [0, value], then negated when a second draw in [0, 1] is above 0.5. Two draws.
float Signum(float value);
// A magnitude drawn in [from, to], then a random sign as above. Two draws.
float Signum(float from, float to);
// A magnitude drawn in [value * split, value], then a random sign as above. Two draws.
float Split(float value, float split);

// The element at an index drawn in [0, count). One draw, also for an empty sequence, which then throws
// IndexOutOfRange.
template <Sequence S>
SequenceValue<S> List(const S& list) {
    const int count = detail::CountOf(list, "Util.Random.List");
    const int index = engine::Random::Range(0, count);
    if (index >= count)
        throw engine::IndexOutOfRange(fmt::format("Util.Random.List: index [{}] of an empty sequence", index));
    return detail::ItemAt(list, index);
}

// As List, but the empty value of the element type (none, 0, "") for an empty sequence, with no draw.
template <Sequence S>
SequenceValue<S> Range(const S& list) {
    if (std::ranges::empty(list)) return SequenceValue<S>{};
    return List(list);
}

// count elements chosen at random, in their order in the array, each with the same chance (selection sampling).
// An array of no more than count elements comes back whole as a copy, with no draw. Otherwise one draw in
// [0, 1] per element examined, until count are taken. A negative count throws InvalidArgument.
template <Sequence S>
std::vector<SequenceValue<S>> Pick(const S& list, int count) {
    const int length = detail::CountOf(list, "Util.Random.Pick");
    if (static_cast<long long>(length) - count <= 0)
        return std::vector<SequenceValue<S>>(std::ranges::begin(list), std::ranges::end(list));
    if (count < 0) throw engine::InvalidArgument(fmt::format("Util.Random.Pick: negative count [{}]", count));
    std::vector<SequenceValue<S>> result;
    result.reserve(static_cast<std::size_t>(count));
    int taken = 0;
    for (int j = 0; j < length && taken < count; ++j) {
        const float r = engine::Random::Range(0.0f, 1.0f);
        if (r <= static_cast<float>(count - taken) / static_cast<float>(length - j)) {
            result.push_back(detail::ItemAt(list, j));
            ++taken;
        }
    }
    return result;
}

}  // namespace Util::Random
