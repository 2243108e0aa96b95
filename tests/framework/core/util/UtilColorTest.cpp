/*
 * Checks conversion between colours and six-digit RGB hex, in both directions. Parse yields
 * channels as byte / 255 with alpha 1, and ToHEX scales by 255, cuts toward zero and leaves alpha
 * out. ToHEX does not clamp, so channels outside 0 to 1 can write more than two digits.
 */
#include "framework/core/util/UtilColor.h"

#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using engine::Color;

void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

TEST(UtilColor, ParsesIntegers) {
    ExpectColor(Util::Color::Parse(0x123456), {18 / 255.0f, 52 / 255.0f, 86 / 255.0f, 1}, "123456");
    // The bits above the low 24 are ignored and do not become alpha.
    ExpectColor(Util::Color::Parse(static_cast<int>(0xFF000000)), {0, 0, 0, 1}, "only the top byte");
    ExpectColor(Util::Color::Parse(0x00FF00), {0, 1, 0, 1}, "green");
}

TEST(UtilColor, ParsesTheLastSixCharactersOfATexts) {
    const Color orange(1, 128 / 255.0f, 0, 1);
    // The literal is split because a hex escape takes every hex digit after it, so "\xB2ff8000"
    // would be read as one escape.
    for (const char* text : {"FF8000", "#FF8000", "0xff8000",
                             "\xE8\x89\xB2"
                             "ff8000"})
        ExpectColor(Util::Color::Parse(text), orange, text);
    ExpectColor(Util::Color::Parse(" f8000"), {15 / 255.0f, 128 / 255.0f, 0, 1}, "a blank before a pair's digit");
    ExpectColor(Util::Color::Parse("00FF00"), {0, 1, 0, 1}, "green");
    try {
        Util::Color::Parse("abc");
        ADD_FAILURE() << "no failure";
    } catch (const engine::InvalidArgument& e) {
        EXPECT_STREQ(e.what(), "hex less 6.");
    }
    EXPECT_THROW(Util::Color::Parse("GG0000"), engine::InvalidArgument);
    // The last pair "-1" is refused: a sign is not a digit.
    EXPECT_THROW(Util::Color::Parse("0000-1"), engine::InvalidArgument);
    EXPECT_THROW(Util::Color::Parse("00  00"), engine::InvalidArgument) << "a pair of blanks holds no digit";
}

TEST(UtilColor, ToHEX) {
    EXPECT_EQ(Util::Color::ToHEX({0, 0, 0, 0}), "000000");
    // 0.5 * 255 = 127.5, cut to 127, which is 7f.
    EXPECT_EQ(Util::Color::ToHEX({1, 0.5f, 0, 1}), "ff7f00");
    // 1.5 * 255 = 382.5, cut to 382, which takes three digits: 17e.
    EXPECT_EQ(Util::Color::ToHEX({1.5f, 0, 0, 1}), "17e0000");
    EXPECT_EQ(Util::Color::ToHEX({-0.002f, 0, 0, 1}), "000000") << "cut toward zero";
    // -255 prints as its 32-bit two's complement, ffffff01.
    EXPECT_EQ(Util::Color::ToHEX({-1, 0, 0, 1}), "ffffff010000");
    EXPECT_EQ(Util::Color::ToHEX({std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}), "800000000000");
    EXPECT_EQ(Util::Color::ToHEX(Util::Color::Parse("12ab9f")), "12ab9f");
}

}  // namespace
