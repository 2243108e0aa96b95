#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A key given more than once in one JSON object. Boost.JSON keeps the last of them and says nothing, so a reader
// that must not guess checks the text for them before it trusts the parsed value.
struct JsonDuplicateKey {
    // Where the object stands, as the reader's warnings write it: "" for the outermost value, "itemcard[3]",
    // "itemcard[3].Extra".
    std::string object;
    std::string key;  // as decoded: "\u0061" and "a" are the same key
};

// Every key given more than once in one object of text, once per object and key, in the order of their second
// appearance. Text that is no JSON gives what was found before the fault (JsonParse reports the fault itself).
std::vector<JsonDuplicateKey> JsonDuplicateKeys(std::string_view text);

}  // namespace engine
