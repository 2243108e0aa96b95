#pragma once

#include <cstdint>

namespace Orvane {

// A configuration ordered by a number of its own. No configuration of the game derives from it yet.
class SortBase {
public:
    virtual ~SortBase() = default;

    std::int32_t sort = 0;

    static std::int32_t GetSort(const SortBase& cfg) { return cfg.sort; }
    // Negative when a comes first; computed in 64 bits so that extreme sorts cannot overflow.
    static std::int64_t Sort(const SortBase& a, const SortBase& b) {
        return static_cast<std::int64_t>(a.sort) - static_cast<std::int64_t>(b.sort);
    }
};

}  // namespace Orvane
