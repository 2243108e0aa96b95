/*
 * Shortens demangled compiler names into readable ones for messages by textual replacement.
 */
#include "engine/reflect/TypeName.h"

#include "engine/base/Log.h"

namespace engine::reflect_detail {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Resumes after the inserted text, which is thus never searched again; from must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string CompilerTypeName(const std::type_info& type) {
    std::string text = DemangledTypeName(type);
    // Must come first: the later steps strip the prefixes this pattern contains.
    ReplaceAll(text, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "string");
    ReplaceAll(text, "std::__cxx11::", "");
    ReplaceAll(text, "std::", "");
    ReplaceAll(text, "engine::", "");
    return text;
}

}  // namespace engine::reflect_detail
