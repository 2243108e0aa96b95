#pragma once

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <cstddef>
#include <iterator>
#include <limits>
#include <ranges>
#include <type_traits>

// The sequences the Util groups take: anything indexable with a size (std::vector, std::array, C arrays,
// std::span). Counts and indexes are 32-bit signed integers, as in the rest of the system.

namespace Util {

template <class S>
concept Sequence = std::ranges::random_access_range<const S> && std::ranges::sized_range<const S>;

template <class S>
using SequenceValue = std::remove_cvref_t<std::ranges::range_value_t<const S>>;

namespace detail {

// The element count as a 32-bit count; a sequence too long to count that way is refused, not truncated.
template <Sequence S>
int CountOf(const S& seq, const char* operation) {
    const auto size = std::ranges::size(seq);
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw engine::InvalidArgument(fmt::format("{}: a sequence of [{}] elements is too long", operation, size));
    return static_cast<int>(size);
}

template <Sequence S>
decltype(auto) ItemAt(const S& seq, int index) {
    return std::ranges::begin(seq)[static_cast<std::ranges::range_difference_t<const S>>(index)];
}

}  // namespace detail
}  // namespace Util
