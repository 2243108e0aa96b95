/*
 * Turns a JSON value into compact text and turns text back into a value that must be an object.
 * Writing walks the value recursively and appends to one shared string, formatting doubles itself
 * and leaving the other scalars to the library's serializer. Reading parses first and checks the
 * top-level kind afterwards.
 */
#include "framework/core/json/JSON.h"

#include <fmt/format.h>

#include <iterator>

namespace {

const char* KindName(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null: return "null";
        case boost::json::kind::bool_: return "a boolean";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
        case boost::json::kind::double_: return "a number";
        case boost::json::kind::string: return "a text";
        case boost::json::kind::array: return "an array";
        case boost::json::kind::object: return "an object";
    }
    return "a value";
}

// For {"Datas":[2.5,1]} the object branch writes the key, the array branch recurses, 2.5 goes
// through fmt and 1 through the serializer.
void WriteTo(const boost::json::value& value, std::string& out) {
    switch (value.kind()) {
        case boost::json::kind::double_:
            // The walker writes no NaN or infinity, so the shortest round-trip text is always valid JSON.
            fmt::format_to(std::back_inserter(out), "{}", value.get_double());
            return;
        case boost::json::kind::array: {
            out += '[';
            bool first = true;
            for (const boost::json::value& element : value.get_array()) {
                if (!first) out += ',';
                first = false;
                WriteTo(element, out);
            }
            out += ']';
            return;
        }
        case boost::json::kind::object: {
            out += '{';
            bool first = true;
            for (const auto& member : value.get_object()) {
                if (!first) out += ',';
                first = false;
                // The serializer adds the quotes and escapes the key, so a quote or line break
                // inside it cannot break the text.
                out += boost::json::serialize(boost::json::string_view(member.key()));
                out += ':';
                WriteTo(member.value(), out);
            }
            out += '}';
            return;
        }
        // Arrays and objects must not fall through to here, or doubles nested in them would get
        // the serializer's form.
        default: out += boost::json::serialize(value); return;
    }
}

}  // namespace

std::string JSON::Write(const boost::json::value& value) {
    std::string out;
    WriteTo(value, out);
    return out;
}

boost::json::value JSON::ParseObject(std::string_view json) {
    boost::json::value value = engine::JsonParse(json);
    // Text such as [1] parses well but fails here, with a message ending in "an array".
    if (!value.is_object())
        throw engine::InvalidArgument(
            fmt::format("JSON: expected an object with the member \"Datas\", the text holds {}", KindName(value)));
    return value;
}
