/*
 * Checks the text helpers: integers in several bases, floats with fixed decimals, cutting to a
 * length and joining sequences. The first three pair tables or samples of good input with calls
 * that must throw on a bad base, a negative width, a negative number of decimals or a negative
 * length. Joining is tried on several container and element types, including empty handles.
 */
#include "framework/core/util/UtilString.h"

#include "engine/base/Failure.h"
#include "engine/core/Utf.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(UtilString, BasesOverATable) {
    struct Case {
        int i, n, b;
        const char* text;
    };
    // Each row is value, base, minimum width, text. Bases 2, 8 and 16 show the 32-bit two's
    // complement pattern, so -1 in base 8 is eleven digits with a leading 3 for the top two bits.
    // Base 10 keeps the sign, and the zeros go in front of it: -7 at width 4 is 00-7.
    const Case cases[] = {
        {5, 2, 8, "00000101"},     {255, 16, 0, "ff"},
        {-1, 16, 0, "ffffffff"},   {-7, 10, 0, "-7"},
        {8, 8, 1, "10"},           {0, 2, 0, "0"},
        {0, 16, 4, "0000"},        {INT_MIN, 16, 0, "80000000"},
        {-1, 8, 0, "37777777777"}, {INT_MIN, 10, 0, "-2147483648"},
        {-7, 10, 4, "00-7"},       {26, 16, 0, "1a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::String::ToNX(c.i, c.n, c.b), c.text) << c.i << " base " << c.n;
    EXPECT_EQ(Util::String::To2X(5, 8), "00000101");
    EXPECT_EQ(Util::String::To16X(255), "ff");
    EXPECT_EQ(Util::String::To8X(8, 1), "10");
    EXPECT_EQ(Util::String::To2X(-1).size(), 32u);
    for (int badBase : {0, 1, 3, 36}) EXPECT_THROW(Util::String::ToNX(1, badBase), engine::InvalidArgument) << badBase;
    EXPECT_THROW(Util::String::ToNX(1, 2, -1), engine::InvalidArgument);
}

TEST(UtilString, FixedDecimals) {
    EXPECT_EQ(Util::String::ToFix(3.75f), "4");
    EXPECT_EQ(Util::String::ToFix(3.14159f, 2), "3.14");
    EXPECT_EQ(Util::String::ToFix(-0.5f, 3), "-0.500");
    EXPECT_EQ(Util::String::ToFix(1234567.0f, 1), "1234567.0") << "no grouping, '.' decimals";
    EXPECT_THROW(Util::String::ToFix(1.0f, -1), engine::InvalidArgument);
}

TEST(UtilString, CutterCountsUtf16Units) {
    const std::string chinese = "\xE8\xBF\xBD\xE9\x80\x90\xE6\xB8\xB8\xE6\x88\x8F";  // four characters, one unit each
    const std::string emoji = "\xF0\x9F\x98\x80";                                    // one character, two units
    struct Case {
        std::string text;
        int count;
        std::string cut;
    };
    // For a, emoji, b the units add up to 1, 3 and 4, so a count of 2 stops after a and leaves one
    // unit unused.
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 3, "abc"},
        {"abc", 5, "abc"},
        {"", 0, ""},
        {chinese, 2, "\xE8\xBF\xBD\xE9\x80\x90"},
        {chinese, 4, chinese},
        {"a" + emoji + "b", 3, "a" + emoji},  // a, then both halves of the pair
        {"a" + emoji + "b", 2, "a"},          // the pair is not split
        {emoji, 2, emoji},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::String::Cutter(c.text, c.count), c.cut) << c.text << " / " << c.count;
        // A cut may fall short of count, as with a split pair, but must not exceed it.
        EXPECT_LE(engine::Utf16Length(Util::String::Cutter(c.text, c.count)), static_cast<std::size_t>(c.count));
    }
    EXPECT_THROW(Util::String::Cutter("abc", -1), engine::IndexOutOfRange);
}

TEST(UtilString, JoinsAnySequence) {
    EXPECT_EQ(Util::String::ToString(std::array<int, 3>{1, 2, 3}, ","), "1,2,3");
    EXPECT_EQ(Util::String::ToString(std::vector<int>{}, ","), "");
    EXPECT_EQ(Util::String::ToString(std::list<std::string>{"a", "b"}, " | "), "a | b");
    // An empty element adds no text yet keeps its separator, so positions in the joined text still
    // match the sequence.
    const std::vector<std::shared_ptr<int>> withNone{std::make_shared<int>(4), nullptr, std::make_shared<int>(6)};
    EXPECT_EQ(Util::String::ToString(withNone, ";"), "4;;6");
    const std::vector<std::optional<float>> floats{0.5f, std::nullopt};
    EXPECT_EQ(Util::String::ToString(floats, ","), "0.5,");
    EXPECT_EQ(Util::String::ToString(std::vector<bool>{true, false}, ","), "True,False");
    // This form takes a converter between the sequence and the separator.
    EXPECT_EQ(
        Util::String::ToString(std::vector<int>{1, 2}, [](int v) { return std::to_string(v * 10); }, "+"), "10+20");
}

}  // namespace
