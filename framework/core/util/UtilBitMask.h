#pragma once

#include <span>
#include <string>

// 32-bit masks, bit 0 the least significant. Every bit index and shift count is taken modulo 32 (Create(33) is
// 2, Create(-1) is bit 31), computed on the unsigned pattern so no shift is undefined. Main thread only.

namespace Util::BitMask {

int Create(int index);                       // 1 shifted left by index
int CreateOn(std::span<const int> indexs);   // the OR of Create over indexs; 0 for none
int CreateOff(std::span<const int> indexs);  // NOT CreateOn
int CreateAllOn();                           // -1
// (1 shifted left by lastIndex + 1) - 1: bits 0 to lastIndex on. lastIndex 31 gives 0, not -1, as the shift
// wraps to 0.
int CreateAllOnUtil(int lastIndex);
int CreateAllOff();                       // 0
int Reverse(int mask);                    // NOT mask
int Add(int mask, int onMask);            // mask OR onMask
int SetOn(int mask, int onMask);          // mask OR onMask
int SetOnAt(int mask, int index);         // mask OR Create(index)
int Sub(int mask, int offMask);           // mask AND NOT offMask
int SetOff(int mask, int offMask);        // mask AND NOT offMask
int SetOffAt(int mask, int index);        // mask AND NOT Create(index)
bool IsAnyBitSame(int maskA, int maskB);  // maskA AND maskB is not 0
// 32 binary digits, the most significant first.
std::string ToString(int mask);

}  // namespace Util::BitMask
