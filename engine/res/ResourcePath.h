#pragma once

#include <string>
#include <string_view>

namespace engine {

// Checks of the paths resources are named by: relative to the assets root, folders separated by "/", no extension
// ("Prefab/UI/Common/ToasePanel"). Every segment is a plain name, so a path can not climb out of the root.

// Why path can not name a resource, as a phrase for a log line ("has a \"..\" segment"); empty when it can.
// Refused: the empty path, NUL bytes, backslashes, a leading "/", empty segments ("a//b", a trailing "/"), and
// "." or ".." segments.
std::string_view ResourcePathProblem(std::string_view path);

// path as a log line may show it: control characters (NUL included) written as \xNN.
std::string PrintablePath(std::string_view path);

}  // namespace engine
