/*
 * Backs the JSON walker with what needs no template: warning paths, number conversion, message
 * texts and parsing. The context's path is a stack that the walker pushes before each field or
 * element and pops after it, and both warning functions render it as it stands at that moment.
 * Number helpers return nullopt instead of clamping or rounding, which leaves the caller's default
 * untouched. Only parsing throws, after turning a byte count into a line and column.
 */
#include "engine/reflect/Json.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {

// ==== JsonContext ====

void JsonContext::ReadRef(const boost::json::value& value, RefBase& ref, std::string_view fieldPath) {
    ref.Retarget(nullptr);
}

boost::json::value JsonContext::WriteRef(const RefBase& ref) { return nullptr; }

std::string JsonContext::Path() const {
    std::string text;
    for (const Segment& segment : path_) {
        if (segment.isIndex) {
            text += '[';
            text += std::to_string(segment.index);
            text += ']';
        } else {
            // The dot goes only between parts, so index 0 followed by field name gives "[0].name",
            // and a leading field gets no dot.
            if (!text.empty()) text += '.';
            text += segment.name;
        }
    }
    return text;
}

void JsonContext::KeepDefault(std::string_view problem) const {
    Log::Warning("json: [{}] {}, keeping the default", Path(), problem);
}

void JsonContext::Warn(std::string_view problem) const { Log::Warning("json: [{}] {}", Path(), problem); }

// ==== numbers ====

namespace json_detail {

std::optional<long long> WholeNumber(const boost::json::value& json, long long low, long long high) {
    long long n = 0;
    if (const std::int64_t* i = json.if_int64()) {
        n = *i;
    } else if (const std::uint64_t* u = json.if_uint64()) {
        // Checked before the cast, since a value above 2^63-1 would come out negative. high must
        // not be negative, or its own cast would become a huge bound.
        if (*u > static_cast<std::uint64_t>(high)) return std::nullopt;
        n = static_cast<long long>(*u);
    } else if (const double* d = json.if_double()) {
        // -2^63 and 2^63 are exact doubles; anything inside them converts to long long without overflow.
        constexpr double limit = 9223372036854775808.0;
        // The range test is negated as a whole so that NaN, which fails every comparison, is
        // refused too. 3.0 passes as 3, 2.5 does not.
        if (!(*d >= -limit && *d < limit) || std::trunc(*d) != *d) return std::nullopt;
        n = static_cast<long long>(*d);
    } else {
        return std::nullopt;
    }
    if (n < low || n > high) return std::nullopt;
    return n;
}

std::optional<unsigned long long> WholeUnsigned(const boost::json::value& json, unsigned long long high) {
    unsigned long long n = 0;
    if (const std::int64_t* i = json.if_int64()) {
        if (*i < 0) return std::nullopt;
        n = static_cast<unsigned long long>(*i);
    } else if (const std::uint64_t* u = json.if_uint64()) {
        n = *u;
    } else if (const double* d = json.if_double()) {
        constexpr double limit = 18446744073709551616.0;  // 2^64
        if (!(*d >= 0 && *d < limit) || std::trunc(*d) != *d) return std::nullopt;
        n = static_cast<unsigned long long>(*d);
    } else {
        return std::nullopt;
    }
    if (n > high) return std::nullopt;
    return n;
}

double FloatForJson(float value) {
    std::string text = fmt::format("{}", value);
    // Plain widening would give 0.10000000149011612 for 0.1f. It stays as the result if from_chars
    // fails, which leaves d unchanged.
    double d = value;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

std::string ValueText(const boost::json::value& json) {
    if (const double* d = json.if_double()) return fmt::format("{}", *d);
    return boost::json::serialize(json);
}

std::string Quoted(const boost::json::value& json, const JsonContext& ctx) {
    if (!ctx.Options().quoteValues) return "the value";
    if (const boost::json::string* text = json.if_string()) return "\"" + std::string(*text) + "\"";
    return ValueText(json);
}

}  // namespace json_detail

// ==== JsonParse ====

boost::json::value JsonParse(std::string_view text) {
    boost::json::parse_options options;
    options.max_depth = 512;  // object trees of templates nest deeper than the default 32
    boost::json::stream_parser parser({}, options);
    boost::system::error_code error;
    std::size_t used = parser.write(text.data(), text.size(), error);
    // Text that merely stops early passes write and fails only in finish, so the fault is placed
    // at the end: {"a":1 reports column 7.
    if (!error) {
        parser.finish(error);
        used = text.size();
    }
    if (error) {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < used && i < text.size(); ++i) {
            auto c = static_cast<unsigned char>(text[i]);
            if (c == '\n') {
                ++line;
                column = 1;
            } else if ((c & 0xC0) != 0x80) {  // UTF-8 continuation bytes belong to the character before
                ++column;
            }
        }
        throw ParseFailure(fmt::format("json: line {}, column {}: {}", line, column, error.message()), line, column);
    }
    return parser.release();
}

}  // namespace engine
