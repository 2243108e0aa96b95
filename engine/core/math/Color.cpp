/*
 * Converts float colours to 8-bit channels and parses HTML hex notation into float colours. The
 * parser rejects a bad marker, length or digit before it builds any bytes, then lets Color32 scale
 * them to floats.
 */
#include "engine/core/math/Color.h"

#include "engine/core/math/Color32.h"

#include <cmath>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint8_t ToByte(float channel) {
    // NaN fails both comparisons and lands on 0, so the cast below always gets a value in 0..255.
    float clamped = channel >= 0.0f ? (channel <= 1.0f ? channel : 1.0f) : 0.0f;
    // 0.5 gives 127.5, which rounds away from zero to 128.
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    std::string_view digits = text.substr(1);
    std::size_t n = digits.size();
    // This check also keeps the loop below within the 8 slots of values.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int values[8];
    for (std::size_t i = 0; i < n; ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    bool isShort = n <= 4;
    std::size_t channels = isShort ? n : n / 2;
    // Alpha stays 255 unless the text supplies a fourth channel.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t c = 0; c < channels; ++c) {
        // Times 17 repeats the digit: 8 becomes 136, which is 0x88.
        bytes[c] = isShort ? static_cast<std::uint8_t>(values[c] * 17)
                           : static_cast<std::uint8_t>(values[2 * c] * 16 + values[2 * c + 1]);
    }
    return Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.ToColor();
}

}  // namespace engine
