/*
 * Judges by its text alone whether a path may name a resource, and makes a refused path fit to
 * print in the log line that reports it.
 */
#include "engine/res/ResourcePath.h"

#include <fmt/format.h>

namespace engine {

std::string_view ResourcePathProblem(std::string_view path) {
    if (path.empty()) return "is empty";
    // NUL first: the filesystem would cut the path there, so nothing after it may be trusted.
    if (path.find('\0') != std::string_view::npos) return "holds a NUL byte";
    if (path.find('\\') != std::string_view::npos) return "holds a backslash (folders are separated by \"/\")";
    if (path.front() == '/') return "is absolute";
    while (true) {
        std::size_t slash = path.find('/');
        // With no slash left, substr(0, npos) takes the whole rest, so the last segment is checked
        // too. "a/" leaves an empty rest, refused on the second pass.
        std::string_view segment = path.substr(0, slash);
        if (segment.empty()) return "has an empty segment";
        if (segment == "..") return "has a \"..\" segment";
        if (segment == ".") return "has a \".\" segment";
        if (slash == std::string_view::npos) return {};
        path.remove_prefix(slash + 1);
    }
}

std::string PrintablePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control characters.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += fmt::format("\\x{:02X}", byte);
        else
            out += c;
    }
    return out;
}

}  // namespace engine
