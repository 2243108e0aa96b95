/*
 * Checks what a Box holds, how it is read back, when two boxes are equal and which text a boxed
 * value gives. Thing and Money are opposite samples: Thing has neither == nor a formatter, so the
 * tests see the fallbacks, identity and the declared type name, while Money brings its own fmt
 * formatter. Equality and text run through tables of cases whose failure messages name the boxed
 * type.
 */
#include "engine/reflect/Box.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Orvane {
struct Thing {  // no ==, no formatter
    int n = 0;
};
ENGINE_TYPE_NAME(Thing, "Orvane.Thing")
struct Money {
    int cents = 0;
};
}  // namespace Orvane

template <>
struct fmt::formatter<Orvane::Money> : fmt::formatter<int> {
    // 1205 cents gives 1205 / 100 = 12 and 1205 % 100 = 5; the zero fill turns the 5 into 05, so
    // the text is 12.05 and not 12.5.
    auto format(const Orvane::Money& m, fmt::format_context& ctx) const {
        return fmt::format_to(ctx.out(), "{}.{:02}", m.cents / 100, m.cents % 100);
    }
};

namespace engine {
namespace {

enum class Suit : std::int32_t { Hearts = 1, Spades = 2 };
BOOST_DESCRIBE_ENUM(Suit, Hearts, Spades)
enum class Bare : std::int32_t { A = 1 };  // not described

TEST(Box, NoneAndExactTypedReads) {
    Box none;
    EXPECT_TRUE(none.IsNone());
    EXPECT_EQ(none.ToText(), "");
    EXPECT_EQ(none.TryAs<int>(), nullptr);
    EXPECT_TRUE(Box(nullptr).IsNone());

    Box five = 5;
    EXPECT_TRUE(five.Has<int>());
    // int and long are distinct C++ types even where both have 32 bits, so the check must not go
    // by size.
    EXPECT_FALSE(five.Has<long>());
    EXPECT_EQ(five.As<int>(), 5);
    EXPECT_EQ(five.TryAs<std::int64_t>(), nullptr);
    try {
        (void)five.As<std::int64_t>();
        FAIL() << "no InvalidCast";
    } catch (const InvalidCast& e) {
        EXPECT_STREQ(e.what(), "box: the value is [int32], read as [int64]");
    }
    EXPECT_THROW((void)none.As<int>(), InvalidCast);
}

TEST(Box, TextsAreStoredAsOwnedStrings) {
    std::string source = "abc";
    Box fromView = std::string_view(source);
    Box fromLiteral = "abc";
    source = "xyz";  // the box keeps its own copy
    EXPECT_TRUE(fromView.Has<std::string>());
    EXPECT_EQ(fromView.As<std::string>(), "abc");
    EXPECT_EQ(fromLiteral, Box(std::string("abc")));
}

TEST(Box, EqualityByValueByTypeAndByIdentity) {
    struct Case {
        Box a, b;
        bool equal;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {Box(1), Box(1), true},
        {Box(1), Box(2), false},
        {Box(1), Box(std::int64_t(1)), false},  // different types never compare equal
        {Box(1), Box(1.0), false},
        {Box(1.5f), Box(1.5f), true},
        {Box(nan), Box(nan), true},  // a boxed NaN equals itself
        {Box(0.0), Box(-0.0), true},
        {Box(Suit::Hearts), Box(Suit::Hearts), true},
        {Box(Suit::Hearts), Box(1), false},
        {Box("a"), Box("a"), true},
        {Box(std::vector<int>{1, 2}), Box(std::vector<int>{1, 2}), true},
        {Box(Orvane::Thing{1}), Box(Orvane::Thing{1}), false},  // no ==: two objects are two identities
        {Box(), Box(), true},
        {Box(), Box(0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.TypeName() << " " << c.a.ToText() << " vs " << c.b.ToText();
        // Both operand orders are tested, because a comparison led by the left box's type could
        // pass one way and fail the other.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
    // Unlike the two separately built Things in the table, these boxes end up equal without any ==
    // on Thing.
    Box thing = Orvane::Thing{1};
    Box copy = thing;
    EXPECT_EQ(thing, copy);  // a copy shares the held object
}

TEST(Box, OrdinaryTextForms) {
    struct Case {
        Box value;
        const char* text;
    };
    // The 8-bit integers must come out as numbers while a char stays a character. An enum value
    // falls back to its number when no member has it (Suit 9) or the enum is not described (Bare).
    // A shared_ptr shows its target's text, and a null one shows nothing.
    const Case cases[] = {
        {Box(42), "42"},
        {Box(-7), "-7"},
        {Box(std::int8_t(-5)), "-5"},
        {Box(std::uint8_t(200)), "200"},
        {Box(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Box(1.5), "1.5"},
        {Box(1.0), "1"},
        {Box(0.1f), "0.1"},
        {Box(1e16), "1E+16"},
        {Box(-0.0), "-0"},
        {Box(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {Box(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {Box(true), "True"},
        {Box(false), "False"},
        {Box("文字"), "文字"},
        {Box('x'), "x"},
        {Box(Suit::Spades), "Spades"},
        {Box(Suit(9)), "9"},
        {Box(Bare::A), "1"},
        {Box(Orvane::Money{1205}), "12.05"},
        {Box(Orvane::Thing{}), "Orvane.Thing"},
        {Box(std::make_shared<int>(5)), "5"},
        {Box(std::shared_ptr<int>()), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToText(), c.text) << c.value.TypeName();
}

}  // namespace
}  // namespace engine
