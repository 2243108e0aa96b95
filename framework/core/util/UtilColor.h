#pragma once

#include "engine/core/math/Color.h"

#include <string>
#include <string_view>

// Colours from hexadecimal numbers and texts, and back. Main thread only.

namespace Util::Color {

// The colour of 0xRRGGBB: each channel / 255, alpha 1; bits 24 to 31 are ignored.
engine::Color Parse(int hex);
// The last six characters (UTF-16 units) of hex read as three pairs of hexadecimal digits, red, green, blue,
// either letter case, white space around a pair's digits accepted; so "FF8000", "#FF8000" and "0xFF8000" are the
// same colour. Alpha 1. Throws InvalidArgument "hex less 6." for a shorter text and InvalidArgument for a pair
// that is not hexadecimal.
engine::Color Parse(std::string_view hex);
// Six lower-case hexadecimal digits of red, green, blue (alpha left out): each channel times 255, cut toward zero.
// A channel above 1 writes more digits (1.5 gives "17e"), a negative one eight; a channel too large for 32 bits or
// NaN writes "80000000".
std::string ToHEX(engine::Color c);

}  // namespace Util::Color
