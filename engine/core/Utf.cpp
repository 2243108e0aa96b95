/*
 * Converts between UTF-8 and UTF-16, and measures, indexes and cuts UTF-8 text by UTF-16 unit
 * without building a converted copy. Everything that reads UTF-8 walks it from the front through
 * one decoder, so conversion, length and cuts agree on where characters begin and how malformed
 * bytes count. Cut positions come from a shared forward seek that marks an overrun with a
 * sentinel, which its callers turn into an exception. No state is kept between calls, so a lookup
 * costs a walk over the text before it.
 */
#include "engine/core/Utf.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <limits>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// No real offset can equal this value, so Seek can return it in byte as its out-of-range mark.
constexpr std::size_t kPastEnd = std::numeric_limits<std::size_t>::max();

// Loops over a text advance by bytes, so a value of 0 would hang them.
struct Decoded {
    char32_t codePoint;  // kReplacement for an ill-formed subsequence
    std::size_t bytes;   // at least 1
};

// Reads one character at pos (< text.size()). An ill-formed sequence yields U+FFFD for its longest prefix that
// could still have begun a valid one, so a broken sequence never swallows the valid byte after it.
Decoded DecodeAt(std::string_view text, std::size_t pos) {
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byteAt(pos);
    if (lead < 0x80) return {lead, 1};
    std::size_t trailing = 0;
    char32_t codePoint = 0;
    unsigned low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return {kReplacement, 1};  // a continuation byte, C0, C1 or F5..FF
    }
    // For E2 82 AC the lead leaves 0x02, 82 makes it 0x82 and AC makes it 0x20AC.
    for (std::size_t i = 1; i <= trailing; ++i) {
        if (pos + i >= text.size()) return {kReplacement, i};
        const unsigned b = byteAt(pos + i);
        // The offending byte is left for the next call: F0 9F 41 gives one U+FFFD of 2 bytes, then
        // 41 is read as 'A'.
        if (b < low || b > high) return {kReplacement, i};
        // Only the first continuation byte has a narrowed range; later ones may be anything in
        // 80..BF.
        low = 0x80;
        high = 0xBF;
        codePoint = (codePoint << 6) | (b & 0x3F);
    }
    return {codePoint, trailing + 1};
}

std::size_t UnitsOf(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

struct Position {
    std::size_t byte = 0;
    std::size_t unit = 0;  // the unit position at byte; below the target when the target splits a pair
};

// Walks from `from` to the unit position target; byte is kPastEnd when target lies beyond the text.
Position Seek(std::string_view text, Position from, std::size_t target) {
    Position at = from;
    while (at.byte < text.size()) {
        if (at.unit == target) return at;
        const Decoded d = DecodeAt(text, at.byte);
        // Only a pair can step over target, as at.unit is still below it. With target 1 and an
        // emoji at the front, 0 + 2 > 1 returns byte 0, unit 0.
        if (at.unit + UnitsOf(d.codePoint) > target) return at;  // inside a pair: the pair's start
        at.unit += UnitsOf(d.codePoint);
        at.byte += d.bytes;
    }
    // A target equal to the full length is valid and leaves byte at text.size(), so an empty text
    // accepts position 0.
    if (at.unit != target) at.byte = kPastEnd;
    return at;
}

// The length is counted only on this failing path; a successful lookup stops at its target.
[[noreturn]] void ThrowPastEnd(std::string_view what, std::size_t value, std::string_view text) {
    throw IndexOutOfRange(
        fmt::format("utf16: {} [{}] is past the end of a text of {} units", what, value, Utf16Length(text)));
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: 4 bytes give 2 units, and any shorter sequence gives 1.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        if (d.codePoint >= 0x10000) {
            // The remainder fits 20 bits, ten for each half. U+1F600 leaves 0xF600, whose halves
            // 0x3D and 0x200 give D83D and DE00.
            const char32_t v = d.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(d.codePoint);
        }
        pos += d.bytes;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Only a lower bound, since one unit can need 3 bytes; out may still grow.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // The low half is already used; without this step it would come out again as U+FFFD.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        units += UnitsOf(d.codePoint);
        pos += d.bytes;
    }
    return units;
}

char16_t Utf16At(std::string_view text, std::size_t index) {
    std::size_t unit = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        const std::size_t units = UnitsOf(d.codePoint);
        if (index < unit + units) {
            if (units == 1) return static_cast<char16_t>(d.codePoint);
            const char32_t v = d.codePoint - 0x10000;
            return index == unit ? static_cast<char16_t>(0xD800 + (v >> 10))
                                 : static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
        unit += units;
        pos += d.bytes;
    }
    // An index equal to the length also ends here: unlike a cut position, it must name an existing
    // unit.
    ThrowPastEnd("index", index, text);
}

std::size_t Utf16ByteOffset(std::string_view text, std::size_t index) {
    const Position at = Seek(text, {}, index);
    if (at.byte == kPastEnd) ThrowPastEnd("position", index, text);
    return at.byte;
}

std::string Utf16Substring(std::string_view text, std::size_t start, std::size_t count) {
    const Position from = Seek(text, {}, start);
    if (from.byte == kPastEnd) ThrowPastEnd("start", start, text);
    // Without this test start + count could wrap round to a small target.
    if (count > std::numeric_limits<std::size_t>::max() - start) ThrowPastEnd("count", count, text);
    // Continues from the unit actually reached, which is start - 1 when start splits a pair;
    // counting on from start would put the end in the wrong place.
    const Position to = Seek(text, from, start + count);
    if (to.byte == kPastEnd) ThrowPastEnd("end", start + count, text);
    return std::string(text.substr(from.byte, to.byte - from.byte));
}

std::string Utf16Substring(std::string_view text, std::size_t start) {
    const Position from = Seek(text, {}, start);
    if (from.byte == kPastEnd) ThrowPastEnd("start", start, text);
    return std::string(text.substr(from.byte));
}

}  // namespace engine
