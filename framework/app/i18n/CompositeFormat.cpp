/*
 * Expands numbered placeholders in one left-to-right pass, giving up with nullopt at the first
 * malformed brace, so a partly built text is never returned.
 */
#include "framework/app/i18n/CompositeFormat.h"

namespace I18n {

std::optional<std::string> CompositeFormat(std::string_view format, std::span<const engine::Box> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos || close == i + 1) return std::nullopt;
        std::size_t index = 0;
        for (std::size_t k = i + 1; k < close; ++k) {
            char d = format[k];
            // The length test bounds the index before it can grow: "{12}" gives 1, then 12, while
            // seven digits are refused.
            if (d < '0' || d > '9' || close - (i + 1) > 6) return std::nullopt;  // six digits: no overflow
            index = index * 10 + std::size_t(d - '0');
        }
        if (index >= args.size()) return std::nullopt;
        out += args[index].ToText();
        // Resumes after the closing brace, so braces inside an argument's text are not expanded.
        // With args[0] as 5, "{0}}}" gives "5}".
        i = close;
    }
    return out;
}

}  // namespace I18n
