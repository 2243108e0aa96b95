/*
 * Checks the scan that reports keys given more than once within a single JSON object, each with
 * the path of its object. It works on the raw text, since it also reports what it found before a
 * syntax error.
 */
#include "engine/reflect/JsonDuplicateKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// "object: key" for each duplicate found.
std::vector<std::string> Shown(const std::string& text) {
    // The root object's path is empty, so a duplicate at the top level shows as ": a".
    std::vector<std::string> shown;
    for (const JsonDuplicateKey& found : JsonDuplicateKeys(text)) shown.push_back(found.object + ": " + found.key);
    return shown;
}

TEST(JsonDuplicateKeys, EachKeyGivenTwiceInOneObjectIsNamedWithTheObjectsPlace) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", {}},  // the same key in different objects
        {R"({"a": 1, "b": 2, "a": 3})", {": a"}},
        {R"({"a": 1, "a": 2, "a": 3, "b": 1, "b": 1})", {": a", ": b"}},  // once per key, however often
        {R"({"a": 1, "\u0061": 2})", {": a"}},                            // the same key once decoded
        {R"({"list": [1, "x", null, true, 2.5, [0], {"id": 1, "id": 2}]})", {"list[6]: id"}},
        {R"({"list": [{"r": {"deep": [[{"k": 0, "k": 1}]]}}]})", {"list[0].r.deep[0][0]: k"}},
        {R"([{}, {"x": 1, "x": 2}])", {"[1]: x"}},
        {R"({"a": {"b": 1, "b": 2}, "a": {"c": 1, "c": 2}})", {"a: b", ": a", "a: c"}},
        {R"({"": 1, "": 2})", {": "}},
        {R"({"a": 1, "a": )", {": a"}},  // no JSON: what came before the fault
        {"", {}},
        {"[1, 2", {}},
    };
    // Results follow the text. In the case with a given twice, the inner b is found first, then
    // the second a as its key is read, then c inside the second value, whose path is again a.
    for (const Case& c : cases) EXPECT_EQ(Shown(c.text), c.expected) << c.text;
}

TEST(JsonDuplicateKeys, AKeyMadeOfEscapesAndLongTextIsReadWhole) {
    const std::string longKey(5000, 'k');
    const std::string text = "{\"" + longKey + "\\n\": 1, \"x\": 2, \"" + longKey + "\\n\": 3}";
    // The doubled backslash puts a JSON escape of two characters into the text, while the expected
    // key ends in one real line feed. The key must therefore come back both complete and decoded.
    const std::vector<JsonDuplicateKey> found = JsonDuplicateKeys(text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].key, longKey + "\n");
}

}  // namespace
}  // namespace engine
