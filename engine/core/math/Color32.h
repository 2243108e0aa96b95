#pragma once

#include "engine/core/math/Color.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace engine {

// A colour as four 8-bit channels (0..255): textures, vertex colours, packed RGBA values.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Each channel clamped to 0..1 and rounded to the nearest step; NaN becomes 0.
    explicit Color32(Color c);
    // --- conversions ---
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // 0xRRGGBBAA.
    constexpr std::uint32_t ToRGBA() const {
        return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | std::uint32_t{a};
    }
    static constexpr Color32 FromRGBA(std::uint32_t rgba) {
        return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    }

    friend constexpr bool operator==(Color32, Color32) = default;
};
BOOST_DESCRIBE_STRUCT(Color32, (), (r, g, b, a))

}  // namespace engine
