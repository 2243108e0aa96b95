/*
 * Converts between colours and hexadecimal, from a packed integer or from text, and back to text.
 * Text goes through UTF-16 so that its last six units can be cut into three pairs, each read by
 * ReadPair and divided by 255. Writing scales and truncates each channel before String::To16X
 * formats it.
 */
#include "framework/core/util/UtilColor.h"

#include "framework/core/util/UtilString.h"
#include "engine/base/Failure.h"
#include "engine/core/Utf.h"

#include <fmt/format.h>

#include <climits>

namespace Util::Color {

namespace {

bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Two units read as one hexadecimal number, white space around the digits allowed.
int ReadPair(std::u16string_view pair, std::string_view text) {
    while (!pair.empty() && IsWhiteSpace(pair.front())) pair.remove_prefix(1);
    while (!pair.empty() && IsWhiteSpace(pair.back())) pair.remove_suffix(1);
    int value = 0;
    // A pair of nothing but white space is empty by now and is rejected like a bad digit.
    bool hexadecimal = !pair.empty();
    for (char16_t c : pair) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            hexadecimal = false;
            break;
        }
        // For "80" the value goes 0, 8, then 8 * 16 + 0 = 128.
        value = value * 16 + digit;
    }
    if (!hexadecimal)
        throw engine::InvalidArgument(
            fmt::format("Util.Color.Parse: [{}] does not end in three hexadecimal pairs", text));
    return value;
}

// Truncated toward zero; NaN and values outside 32 bits give INT_MIN, as the platform's conversion does.
int TruncatedChannel(float channel) {
    const float scaled = channel * 255.0f;
    // The lower bound is the next float below -2^31, so -2^31 itself still passes and the cast
    // below stays defined. The negated test also catches NaN, which fails both comparisons.
    if (!(scaled > -2147483904.0f && scaled < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(scaled);
}

}  // namespace

engine::Color Parse(int hex) {
    // The mask drops the sign bits that shifting a negative hex brings in. 0xFF8000 gives 255, 128
    // and 0, so red 1, green about 0.502, blue 0.
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

engine::Color Parse(std::string_view hex) {
    const std::u16string units = engine::Utf8ToUtf16(hex);
    if (units.size() < 6) throw engine::InvalidArgument("hex less 6.");
    const std::u16string_view last = std::u16string_view(units).substr(units.size() - 6);
    const int r = ReadPair(last.substr(0, 2), hex);
    const int g = ReadPair(last.substr(2, 2), hex);
    const int b = ReadPair(last.substr(4, 2), hex);
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

std::string ToHEX(engine::Color c) {
    // Truncation rather than rounding: 0.5 scales to 127.5 and writes "7f".
    return String::To16X(TruncatedChannel(c.r), 2) + String::To16X(TruncatedChannel(c.g), 2) +
           String::To16X(TruncatedChannel(c.b), 2);
}

}  // namespace Util::Color
