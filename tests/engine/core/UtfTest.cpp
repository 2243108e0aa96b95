/*
 * Checks conversion between UTF-8 byte strings and UTF-16 units, and the cutting of UTF-8 text at
 * positions counted in UTF-16 units. Tables of valid and malformed input first fix what each byte
 * sequence converts to, and the later tests rely on those unit counts when they cut strings. A cut
 * that falls inside a surrogate pair moves back to before it, and a position past the end throws
 * IndexOutOfRange.
 */
#include "engine/core/Utf.h"

#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";            // U+1F600, a surrogate pair in UTF-16
const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87";  // two characters, one unit each

TEST(Utf, LengthAndConversionOverATable) {
    struct Case {
        const char* name;
        std::string text;
        std::u16string units;
    };
    // The number of replacement units is part of the contract: a valid start that is cut short
    // gives one U+FFFD (E4 B8), while bytes that can never form a character give one each (ED A0
    // 80 gives three). The stray byte literal is split in two because b is a hex digit and would
    // be read into the escape.
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "abc", u"abc"},
        {"chinese", kChinese, u"\u4E2D\u6587"},
        {"emoji between letters", "a" + kEmoji + "b", u"a\U0001F600b"},
        {"stray continuation byte",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"byte never in UTF-8", "\xFF", u"\uFFFD"},
        {"two-byte sequence cut short", "a\xC3", u"a\uFFFD"},
        {"three-byte sequence cut short, then ascii", "\xE4\xB8z", u"\uFFFDz"},
        {"emoji cut short", "\xF0\x9F\x98", u"\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"surrogate written in UTF-8", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.text), c.units) << c.name;
        EXPECT_EQ(Utf16Length(c.text), c.units.size()) << c.name;
        // Length, whole conversion and single-unit access must agree, so that an index below
        // Utf16Length can be read and the length itself is the first that throws.
        for (std::size_t i = 0; i < c.units.size(); ++i)
            EXPECT_EQ(Utf16At(c.text, i), c.units[i]) << c.name << " @" << i;
        EXPECT_THROW(Utf16At(c.text, c.units.size()), IndexOutOfRange) << c.name;
    }
}

TEST(Utf, Utf16ToUtf8RoundTripsAndReplacesLoneSurrogates) {
    const std::string text = "a" + kChinese + kEmoji + "\xF4\x8F\xBF\xBF";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"x\xD83D"), "x\xEF\xBF\xBD");  // high half at the end
    EXPECT_EQ(Utf16ToUtf8(u"\xDE00y"), "\xEF\xBF\xBDy");  // low half alone
    // The first high half has no partner and is replaced; the second still pairs with the low half
    // after it.
    EXPECT_EQ(Utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD" + kEmoji);
}

TEST(Utf, CutsNeverSplitACharacter) {
    const std::string mixed = "a" + kEmoji + "b";  // units: a, high, low, b
    struct Case {
        std::string text;
        std::size_t start, count;
        std::string expected;
    };
    // Start and end are each rounded down on their own. For two emoji with start 1 and count 2,
    // the start moves from 1 to 0 and the end from 3 to 2, which leaves the first emoji.
    const Case cases[] = {
        {"abcdef", 0, 3, "abc"},
        {"abc", 3, 0, ""},
        {kChinese + "xy", 1, 2, "\xE6\x96\x87x"},
        {mixed, 0, 2, "a"},  // the end falls inside the pair: back to before it
        {mixed, 0, 3, "a" + kEmoji},
        {mixed, 2, 2, kEmoji + "b"},  // the start falls inside the pair: back to before it
        {mixed, 2, 0, ""},
        {kEmoji + kEmoji, 1, 2, kEmoji},
        {"a\xFF"
         "b",
         1, 1, "\xFF"},  // an invalid byte is one unit, copied as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Substring(c.text, c.start, c.count), c.expected) << c.text << " " << c.start << "+" << c.count;
    }
}

TEST(Utf, PiecesCutAtOnePositionJoinToTheWhole) {
    const std::string text = kEmoji + "a" + kChinese + kEmoji + kEmoji + "\xC3";
    const std::size_t length = Utf16Length(text);
    ASSERT_EQ(length, 10u);
    // Both pieces round k the same way, so nothing is lost or doubled. At k = 1, inside the first
    // emoji, the head is empty and the tail is the whole text.
    for (std::size_t k = 0; k <= length; ++k) {
        const std::string head = Utf16Substring(text, 0, k);
        EXPECT_EQ(head + Utf16Substring(text, k), text) << k;
        EXPECT_LE(Utf16Length(head), k) << k;
        EXPECT_EQ(Utf16ByteOffset(text, k), head.size()) << k;
    }
}

TEST(Utf, PositionsPastTheEndThrow) {
    EXPECT_THROW(Utf16Substring("abc", 4, 0), IndexOutOfRange);
    EXPECT_THROW(Utf16Substring("abc", 1, 3), IndexOutOfRange);
    // Start plus count wraps round to 0 here, so a bounds check on the plain sum would let it
    // through.
    EXPECT_THROW(Utf16Substring("abc", 1, std::numeric_limits<std::size_t>::max()), IndexOutOfRange);
    EXPECT_THROW(Utf16Substring("abc", 4), IndexOutOfRange);
    EXPECT_THROW(Utf16ByteOffset(kEmoji, 3), IndexOutOfRange);
    EXPECT_EQ(Utf16Substring("abc", 3), "");
}

}  // namespace
}  // namespace engine
