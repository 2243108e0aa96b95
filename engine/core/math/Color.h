#pragma once

#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Mathf.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

namespace engine {

// A linear RGBA colour in floats, each channel nominally 0..1 (blends and HDR tints may leave the range).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // --- constants (opaque except clear; yellow is the engine's warm yellow, green 235/255 and blue 4/255) ---
    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    // --- properties ---
    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const {
        float m = r > g ? r : g;
        return m > b ? m : b;
    }

    // --- alpha-keeping helpers ---
    // The same colour at another opacity.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Colour channels scaled, alpha kept: darkening or brightening without fading.
    constexpr Color RGBMultiplied(float f) const { return {r * f, g * f, b * f, a}; }
    constexpr Color RGBMultiplied(Color c) const { return {r * c.r, g * c.g, b * c.b, a}; }
    constexpr Color AlphaMultiplied(float f) const { return {r, g, b, a * f}; }

    // --- operators (channel by channel, alpha included) ---
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float f) { return {x.r * f, x.g * f, x.b * f, x.a * f}; }
    friend constexpr Color operator*(float f, Color x) { return x * f; }
    friend constexpr Color operator/(Color x, float f) { return {x.r / f, x.g / f, x.b / f, x.a / f}; }
    // Approximate, as the vectors: squared channel distance below 1e-10.
    friend constexpr bool operator==(Color x, Color y) {
        float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }

    // --- statics ---
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    // Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hexadecimal digits of either case; short forms repeat each
    // digit, a missing alpha is opaque). None for anything else: no '#', a wrong length, a non-hex character,
    // surrounding spaces. Colour names are not accepted.
    static std::optional<Color> ParseHtml(std::string_view text);
};
BOOST_DESCRIBE_STRUCT(Color, (), (r, g, b, a))

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine

// "RGBA(1.00, 0.50, 0.00, 1.00)".
template <>
struct fmt::formatter<engine::Color> : engine::detail::ComponentFormatter {
    template <typename FormatContext>
    auto format(const engine::Color& c, FormatContext& ctx) const {
        return Write(ctx, "RGBA", {c.r, c.g, c.b, c.a});
    }
};
