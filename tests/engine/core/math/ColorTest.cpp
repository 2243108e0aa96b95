/*
 * Checks float colours, their 8-bit counterpart and the text forms of both directions: parsing hex
 * strings and formatting with fmt. Parsed colours are converted to Color32 before they are
 * compared, so the expectations are exact bytes. Float colours may leave the 0 to 1 range during
 * arithmetic, and clamping happens on conversion to bytes.
 */
#include "engine/core/math/Color.h"

#include "engine/core/math/Color32.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Color, ParseHtmlReadsEveryHexForm) {
    struct Case {
        std::string text;
        Color32 expected;
    };
    const std::vector<Case> cases = {
        {"#FF8000", {255, 128, 0, 255}}, {"#ff8000", {255, 128, 0, 255}},      {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"#00000000", {0, 0, 0, 0}},     {"#F80", {255, 136, 0, 255}},  // short forms repeat each digit
        {"#F808", {255, 136, 0, 136}},   {"#aBcDeF", {0xab, 0xcd, 0xef, 255}},
    };
    for (const Case& c : cases) {
        std::optional<Color> parsed = Color::ParseHtml(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(Color32(*parsed), c.expected) << c.text;
    }
}

TEST(Color, ParseHtmlRejectsBadText) {
    // Near misses: a missing hash, a wrong digit count, spaces, a sign or a zero byte among the
    // digits. The last entry passes its length of 7 so that the zero byte does not end the string,
    // and its literal is split so that the zeros after the escape are not read as part of it.
    const std::vector<std::string> bad = {
        "",
        "#",
        "FF8000",
        "#FF800",
        "#FF80000",
        "#FF8000FF0",
        "#GG8000",
        "# FF8000",
        "#FF8000 ",
        " #FF8000",
        "#FF-000",
        "0xFF8000",
        "red",
        std::string("#FF\0"
                    "000",
                    7),
    };
    for (const std::string& text : bad) EXPECT_EQ(Color::ParseHtml(text), std::nullopt) << text;
}

TEST(Color, Color32RoundsAndClamps) {
    EXPECT_EQ(Color32(Color{1, 0.5f, 0, 1}), (Color32{255, 128, 0, 255}));
    // Scaling by 255 and rounding to nearest: 0.002 gives 0.51 and so 1, 0.998 gives 254.49 and so
    // 254. Values outside the range go to 0 or 255.
    EXPECT_EQ(Color32(Color{2, -1, 0.002f, 0.998f}), (Color32{255, 0, 1, 254}));
    // NaN fails every ordered comparison, so it needs a defined result before the conversion to an
    // integer; that result is 0.
    EXPECT_EQ(Color32(Color{std::nanf(""), 0, 0, 0}).r, 0);
    for (int v : {0, 1, 127, 128, 254, 255}) {  // bytes survive the round trip
        auto b = static_cast<std::uint8_t>(v);
        EXPECT_EQ(Color32(Color32{b, b, b, b}.ToColor()), (Color32{b, b, b, b})) << v;
    }
    // Red sits in the highest byte and alpha in the lowest, whatever the byte order of the
    // machine.
    EXPECT_EQ(Color32::FromRGBA(0x11223344u), (Color32{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ((Color32{0x11, 0x22, 0x33, 0x44}).ToRGBA(), 0x11223344u);
}

TEST(Color, LerpOperatorsAndAlphaHelpers) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2), Color::white);
    // Going from clear to red by -1 steps backwards past clear, so red and alpha both become -1
    // without clamping.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::red, -1), (Color{-1, 0, 0, -1}));
    EXPECT_EQ(Color::white * Color::red, Color::red);
    // Addition includes alpha, so two opaque colours add up to an alpha of 2.
    EXPECT_EQ(Color::red + Color::green, (Color{1, 1, 0, 2}));
    EXPECT_EQ(Color::white.RGBMultiplied(0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::cyan.WithAlpha(0.25f), (Color{0, 1, 1, 0.25f}));
    EXPECT_EQ(Color::white.AlphaMultiplied(0.5f), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(Color::gray, Color::grey);
    EXPECT_EQ(Color32(Color::yellow), (Color32{255, 235, 4, 255}));
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
}

TEST(Color, Formats) {
    EXPECT_EQ(fmt::format("{}", Color{1, 0.5f, 0, 1}), "RGBA(1.00, 0.50, 0.00, 1.00)");
    // The format spec is applied to each component, not to the text as a whole.
    EXPECT_EQ(fmt::format("{:.1f}", Color::clear), "RGBA(0.0, 0.0, 0.0, 0.0)");
}

}  // namespace
}  // namespace engine
