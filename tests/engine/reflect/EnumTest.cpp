/*
 * Checks the conversions between described enums and text, and the member table behind them. Tint
 * is signed 16-bit with a negative member, an alias and the type's largest value; Level is
 * unsigned 8-bit, where a value could be mistaken for a character. Values without a member are
 * written as decimal numbers, and parsing accepts such numbers, which is what makes the round trip
 * hold for them.
 */
#include "engine/reflect/Enum.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

// Declared out of value order, with an alias (Crimson) and a negative member.
enum class Tint : std::int16_t { Green = 2, Red = 1, Crimson = 1, Dark = -3, Top = 32767 };
BOOST_DESCRIBE_ENUM(Tint, Green, Red, Crimson, Dark, Top)

enum class Level : std::uint8_t { Low = 0, High = 200 };
BOOST_DESCRIBE_ENUM(Level, Low, High)

TEST(Enum, NameOfMembersAliasesAndValuesWithoutMember) {
    struct Case {
        Tint value;
        const char* name;
    };
    const Case cases[] = {
        {Tint::Green, "Green"}, {Tint::Red, "Red"}, {Tint::Crimson, "Red"},  // the first declared names the value
        {Tint::Dark, "Dark"},   {Tint(7), "7"},     {Tint(-9), "-9"},       {Tint(0), "0"}, {Tint(-32768), "-32768"},
    };
    for (const Case& c : cases) EXPECT_EQ(EnumName(c.value), c.name) << int(c.value);
    EXPECT_EQ(EnumName(Level::High), "High");
    EXPECT_EQ(EnumName(Level(201)), "201");  // an 8-bit value is a number, not a character
}

TEST(Enum, ParseNamesAndDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<Tint> value;
    };
    // Names must match exactly, including case and spaces. Numbers may have one sign and must fit
    // int16: 32767 is accepted as Top, while 32768 is refused and not wrapped to -32768.
    const Case cases[] = {
        {"Green", Tint::Green},
        {"Crimson", Tint::Red},
        {"Dark", Tint::Dark},
        {"-3", Tint::Dark},
        {"7", Tint(7)},
        {"+7", Tint(7)},
        {"-32768", Tint(-32768)},
        {"32767", Tint::Top},
        {"32768", {}},
        {"-32769", {}},
        {"", {}},
        {"green", {}},
        {" Green", {}},
        {"Green ", {}},
        {"1.5", {}},
        {"0x10", {}},
        {"--1", {}},
        {"+-1", {}},
        {"5abc", {}},
        {"+", {}},
        {"-", {}},
        {"Red,Green", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(EnumParse<Tint>(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(EnumParse<Level>("255"), Level(255));
    EXPECT_EQ(EnumParse<Level>("256"), std::nullopt);
    EXPECT_EQ(EnumParse<Level>("-1"), std::nullopt);
}

TEST(Enum, NameParsesBackToTheSameValue) {
    for (int v = -40000; v <= 40000; v += 997) {
        // Tint(v) would change a value outside int16, so those steps are skipped. The stride of
        // 997 misses all members (near zero it goes from -120 to 877), so this loop tests the
        // number form and the next one the names.
        if (!std::in_range<std::int16_t>(v)) continue;
        Tint value = Tint(v);
        EXPECT_EQ(EnumParse<Tint>(EnumName(value)), value) << v;
    }
    for (const auto& m : EnumMembers<Tint>()) EXPECT_EQ(EnumParse<Tint>(EnumName(m.value)), m.value);
}

TEST(Enum, MembersInValueOrderAliasesInDeclarationOrder) {
    std::vector<std::string_view> names;
    for (const auto& m : EnumMembers<Tint>()) names.push_back(m.name);
    // By value the order is -3, 1, 1, 2, 32767. Red and Crimson tie at 1 and stay as declared, and
    // the alias counts towards the five.
    EXPECT_EQ(names, (std::vector<std::string_view>{"Dark", "Red", "Crimson", "Green", "Top"}));
    EXPECT_EQ(EnumCount<Tint>(), 5u);
    EXPECT_TRUE(EnumIsDefined(Tint::Crimson));
    EXPECT_FALSE(EnumIsDefined(Tint(3)));
    static_assert(EnumIsDefined(Level::High) && !EnumIsDefined(Level(1)), "usable at compile time");
}

}  // namespace
}  // namespace engine
