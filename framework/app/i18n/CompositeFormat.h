#pragma once

#include "engine/reflect/Box.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace I18n {

// format with each placeholder {n} replaced by the text of args[n]; "{{" and "}}" stand for single braces.
// nullopt for a malformed format (an unmatched brace, an index that is not a number or has no argument).
std::optional<std::string> CompositeFormat(std::string_view format, std::span<const engine::Box> args);

}  // namespace I18n
