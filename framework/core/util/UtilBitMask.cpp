#include "framework/core/util/UtilBitMask.h"

#include "framework/core/util/UtilString.h"

#include <cstdint>

namespace Util::BitMask {

namespace {

// The low five bits of the count, as the platform's shift takes them, on the unsigned pattern.
int ShiftOne(std::uint32_t count) { return static_cast<int>(std::uint32_t{1} << (count & 31u)); }

}  // namespace

int Create(int index) { return ShiftOne(static_cast<std::uint32_t>(index)); }

int CreateOn(std::span<const int> indexs) {
    int mask = 0;
    for (int index : indexs) mask |= Create(index);
    return mask;
}

int CreateOff(std::span<const int> indexs) { return ~CreateOn(indexs); }

int CreateAllOn() { return -1; }

int CreateAllOnUtil(int lastIndex) {
    // lastIndex + 1 in unsigned arithmetic: INT_MAX + 1 wraps instead of overflowing.
    const auto shifted = static_cast<std::uint32_t>(ShiftOne(static_cast<std::uint32_t>(lastIndex) + 1u));
    return static_cast<int>(shifted - 1u);
}

int CreateAllOff() { return 0; }
int Reverse(int mask) { return ~mask; }
int Add(int mask, int onMask) { return mask | onMask; }
int SetOn(int mask, int onMask) { return mask | onMask; }
int SetOnAt(int mask, int index) { return mask | Create(index); }
int Sub(int mask, int offMask) { return mask & ~offMask; }
int SetOff(int mask, int offMask) { return mask & ~offMask; }
int SetOffAt(int mask, int index) { return mask & ~Create(index); }
bool IsAnyBitSame(int maskA, int maskB) { return (maskA & maskB) != 0; }

std::string ToString(int mask) { return String::To2X(mask, 32); }

}  // namespace Util::BitMask
