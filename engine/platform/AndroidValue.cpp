/*
 * Describes a bridge value for messages and logs, as its Java type name or as text, by the
 * alternative the variant holds.
 */
#include "engine/platform/AndroidValue.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace engine {

const char* AndroidTypeName(const AndroidValue& value) {
    // Indexed by the variant's alternative, so the order must follow AndroidValue's type list: a
    // std::int64_t is alternative 2 and gives "long".
    static const char* const names[] = {"void", "int", "long", "String", "int[]", "long[]"};
    return names[value.index()];
}

std::string AndroidValueText(const AndroidValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return "void";
            else if constexpr (std::is_same_v<V, std::string>)
                return fmt::format("\"{}\"", v);
            else if constexpr (std::is_same_v<V, std::vector<std::int32_t>> ||
                               std::is_same_v<V, std::vector<std::int64_t>>)
                return fmt::format("[{}]", fmt::join(v, ", "));
            else
                return std::to_string(v);
        },
        value);
}

}  // namespace engine
