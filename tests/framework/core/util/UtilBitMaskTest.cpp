/*
 * Checks the int bit mask helpers, above all at the edges of the 32-bit range. Bit indexes count
 * by their low five bits, so index 32 means bit 0, and a mask with bit 31 set is negative.
 */
#include "framework/core/util/UtilBitMask.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(UtilBitMask, ShiftsWrapModulo32) {
    struct Case {
        int index, mask;
    };
    // -1 has low five bits 31 and so gives INT_MIN; INT_MIN has low five bits 0 and so gives 1.
    const Case cases[] = {{0, 1},  {3, 8},        {31, INT_MIN},      {32, 1},
                          {33, 2}, {-1, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MIN, 1}};
    for (const Case& c : cases) EXPECT_EQ(Util::BitMask::Create(c.index), c.mask) << c.index;

    EXPECT_EQ(Util::BitMask::CreateAllOnUtil(3), 15);
    EXPECT_EQ(Util::BitMask::CreateAllOnUtil(0), 1);
    EXPECT_EQ(Util::BitMask::CreateAllOnUtil(30), INT_MAX);
    // Bits 0 to n are set, as in (1 << (n + 1)) - 1. For 31 the shift of 32 wraps to 0, giving 1 -
    // 1 = 0 and not -1.
    EXPECT_EQ(Util::BitMask::CreateAllOnUtil(31), 0);
    EXPECT_EQ(Util::BitMask::CreateAllOnUtil(INT_MAX), 0);
    EXPECT_EQ(Util::BitMask::CreateAllOnUtil(-1), 0);
}

TEST(UtilBitMask, SettingAndTesting) {
    // 34 wraps to bit 2, a duplicate that changes nothing.
    const std::vector<int> indexs{0, 2, 34};
    EXPECT_EQ(Util::BitMask::CreateOn(indexs), 1 | 4);
    EXPECT_EQ(Util::BitMask::CreateOn({}), 0);
    EXPECT_EQ(Util::BitMask::CreateOff(indexs), ~5);
    EXPECT_EQ(Util::BitMask::CreateAllOn(), -1);
    EXPECT_EQ(Util::BitMask::CreateAllOff(), 0);
    EXPECT_EQ(Util::BitMask::Reverse(0), -1);
    EXPECT_EQ(Util::BitMask::Add(1, 6), 7);
    // SetOn and SetOff take a mask, the At forms a bit index.
    EXPECT_EQ(Util::BitMask::SetOn(8, 1), 9);
    EXPECT_EQ(Util::BitMask::SetOnAt(0, 31), INT_MIN);
    EXPECT_EQ(Util::BitMask::Sub(7, 2), 5);
    EXPECT_EQ(Util::BitMask::SetOff(-1, 1), -2);
    EXPECT_EQ(Util::BitMask::SetOffAt(-1, 0), -2);
    EXPECT_EQ(Util::BitMask::SetOffAt(-1, 32), -2);
    EXPECT_FALSE(Util::BitMask::IsAnyBitSame(4, 3));
    EXPECT_TRUE(Util::BitMask::IsAnyBitSame(6, 3));
}

TEST(UtilBitMask, ToStringWritesAll32Digits) {
    EXPECT_EQ(Util::BitMask::ToString(5), std::string(29, '0') + "101");
    EXPECT_EQ(Util::BitMask::ToString(-1), std::string(32, '1'));
    EXPECT_EQ(Util::BitMask::ToString(INT_MIN), "1" + std::string(31, '0'));
}

}  // namespace
