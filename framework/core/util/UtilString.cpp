/*
 * Writes integers in four bases and floats with fixed decimals, and shortens text by its UTF-16
 * length. The base-specific functions go through ToNX, whose padded form fills up the text of the
 * plain one.
 */
#include "framework/core/util/UtilString.h"

#include "engine/base/Failure.h"
#include "engine/core/Utf.h"

#include <fmt/format.h>

#include <cstdint>

namespace Util::String {

std::string ToNX(int i, int n) {
    if (n == 10) return std::to_string(i);
    if (n != 2 && n != 8 && n != 16)
        throw engine::InvalidArgument(fmt::format("Util.String.ToNX: base [{}] is not 2, 8, 10 or 16", n));
    // Unsigned, so a negative number keeps its bit pattern and the digits below come from
    // non-negative remainders.
    auto pattern = static_cast<std::uint32_t>(i);
    // The loop below writes no digit for zero.
    if (pattern == 0) return "0";
    const auto base = static_cast<std::uint32_t>(n);
    std::string digits;
    // Digits come out lowest first, hence the insertion at the front: 26 in base 16 gives a, then
    // 1, so 1a.
    for (; pattern != 0; pattern /= base) digits.insert(digits.begin(), "0123456789abcdef"[pattern % base]);
    return digits;
}

std::string ToNX(int i, int n, int b) {
    if (b < 0) throw engine::InvalidArgument(fmt::format("Util.String.ToNX: negative width [{}]", b));
    std::string text = ToNX(i, n);
    // The comparison also keeps the unsigned subtraction from wrapping when the text is longer
    // than b.
    if (text.size() < static_cast<std::size_t>(b)) text.insert(0, static_cast<std::size_t>(b) - text.size(), '0');
    return text;
}

std::string To2X(int i) { return ToNX(i, 2); }
std::string To8X(int i) { return ToNX(i, 8); }
std::string To16X(int i) { return ToNX(i, 16); }
std::string To2X(int i, int b) { return ToNX(i, 2, b); }
std::string To8X(int i, int b) { return ToNX(i, 8, b); }
std::string To16X(int i, int b) { return ToNX(i, 16, b); }

std::string ToFix(float f) { return ToFix(f, 0); }

std::string ToFix(float f, int p) {
    if (p < 0 || p > 99) throw engine::InvalidArgument(fmt::format("Util.String.ToFix: [{}] decimals", p));
    // Handled before fmt, which would write nan and inf.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{:.{}f}", f, p);
}

std::string Cutter(std::string_view s, int count) {
    if (count < 0) throw engine::IndexOutOfRange(fmt::format("Util.String.Cutter: negative count [{}]", count));
    if (engine::Utf16Length(s) <= static_cast<std::size_t>(count)) return std::string(s);
    return engine::Utf16Substring(s, 0, static_cast<std::size_t>(count));
}

}  // namespace Util::String
