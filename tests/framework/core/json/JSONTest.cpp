/*
 * Checks how values turn into JSON text and back, and how the keyed and indexed containers behave
 * on a miss. The text holds its value under a Datas member, and a map becomes a list of key and
 * value records that Parse with two type arguments reads back. Malformed text and a root that is
 * not an object throw, while a missing or wrongly typed value falls back to a default. The
 * container tests separate the possible answers to a miss: an exception, an empty value or the
 * last row.
 */
#include "framework/core/json/JSON.h"

#include "framework/core/json/ConfigArray.h"
#include "framework/core/json/JsArray.h"
#include "framework/core/json/JsDict.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// The values skip from 2 to 5, so code that walked the numbers instead of the described members
// would show up in the enumeration test.
enum class Hue : std::int8_t { Red = 1, Green = 2, Blue = 5 };
BOOST_DESCRIBE_ENUM(Hue, Red, Green, Blue)

struct Reward {
    // These defaults differ from zeroed memory and from an empty text, so a test can tell a
    // default-constructed Reward from a blank one.
    std::string name = "none";
    int count = 1;
    Hue hue = Hue::Green;
    // Lets the tests compare whole rewards, and maps of them, in one expectation.
    bool operator==(const Reward&) const = default;
};
BOOST_DESCRIBE_STRUCT(Reward, (), (name, count, hue))

// ==== JSON ====

TEST(JSONTest, ValuesTravelInsideDatas) {
    EXPECT_EQ(JSON::Stringify(5), R"({"Datas":5})");
    EXPECT_EQ(JSON::Parse<int>(R"({"Datas":5})"), 5);

    const Reward reward{"gem", 3, Hue::Blue};
    const std::string text = JSON::Stringify(reward);
    EXPECT_EQ(text, R"({"Datas":{"name":"gem","count":3,"hue":"Blue"}})");
    EXPECT_EQ(JSON::Parse<Reward>(text), reward);

    const std::vector<std::string> words{"a", "b"};
    EXPECT_EQ(JSON::Stringify(words), R"({"Datas":["a","b"]})");
    EXPECT_EQ(JSON::Parse<std::vector<std::string>>(JSON::Stringify(words)), words);

    JSON::Packer<float> packer{2.5f};
    EXPECT_EQ(JSON::Stringify(packer), R"({"Datas":2.5})") << "a packer is written as itself, not wrapped again";
    // The text is the short form of the float. Widened to double first, the same value would print
    // as 0.10000000149 and so on.
    EXPECT_EQ(JSON::Stringify(0.1f), R"({"Datas":0.1})");
    // 1e300 is far beyond the range of float, so this passes only if the double is kept at full
    // width both ways.
    EXPECT_EQ(JSON::Parse<double>(JSON::Stringify(1e300)), 1e300);
    EXPECT_EQ(JSON::Stringify(std::string("say \"hi\"\n")), R"({"Datas":"say \"hi\"\n"})");
}

TEST(JSONTest, DictionariesAreKeyValueLists) {
    // std::map orders by key, so the record for 1 is written before the one for 2 although it is
    // listed second here.
    const std::map<int, std::string> byNumber{{2, "b"}, {1, "a"}};
    const std::string text = JSON::Stringify(byNumber);
    EXPECT_EQ(text, R"({"Datas":[{"key":1,"value":"a"},{"key":2,"value":"b"}]})");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((JSON::Parse<int, std::string>(text)), byNumber);

    const std::map<std::string, Reward> byName{{"x", {"gem", 2, Hue::Red}}};
    const std::string named = JSON::Stringify(byName);
    EXPECT_EQ(named, R"({"Datas":[{"key":"x","value":{"name":"gem","count":2,"hue":"Red"}}]})");
    EXPECT_EQ((JSON::Parse<std::string, Reward>(named)), byName);

    EXPECT_EQ(JSON::Stringify(std::map<int, int>{}), R"({"Datas":[]})");
    EXPECT_TRUE((JSON::Parse<int, int>(R"({"Datas":[]})").empty()));
}

TEST(JSONTest, TheLastRecordOfAKeyWins) {
    // Key 1 occurs twice; the later record replaces "first" with "second" and the repeat is no
    // error.
    auto dict = JSON::Parse<int, std::string>(
        R"({"Datas":[{"key":1,"value":"first"},{"key":2,"value":"b"},{"key":1,"value":"second"}]})");
    EXPECT_EQ(dict, (std::map<int, std::string>{{1, "second"}, {2, "b"}}));
}

TEST(JSONTest, WithoutDatasTheDefaultComesBack) {
    engine::LogCapture log;
    EXPECT_EQ(JSON::Parse<int>(R"({"other":3})"), 0);
    EXPECT_EQ(JSON::Parse<Reward>("{}"), Reward{});
    EXPECT_TRUE((JSON::Parse<int, int>(R"({"other":[1]})").empty())) << "a dictionary without Datas is empty";
    // A missing Datas is silent, whereas a Datas of the wrong kind is reported with a warning.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(JSONTest, BadTextFailsClearly) {
    try {
        JSON::Parse<int>("{\"Datas\":\n  5,,}");
        FAIL() << "malformed text parsed";
    } catch (const engine::ParseFailure& e) {
        EXPECT_EQ(e.Line(), 2u);
    }
    EXPECT_THROW((JSON::Parse<int, int>("[1")), engine::ParseFailure);
    EXPECT_THROW(JSON::Parse<int>(""), engine::ParseFailure);
    // Each of these is well-formed JSON, so the failure is InvalidArgument about the root's kind
    // and not a ParseFailure.
    for (const char* notAnObject : {"5", "[]", "\"Datas\"", "null"}) {
        EXPECT_THROW(JSON::Parse<int>(notAnObject), engine::InvalidArgument) << notAnObject;
        EXPECT_THROW((JSON::Parse<int, int>(notAnObject)), engine::InvalidArgument) << notAnObject;
    }
}

TEST(JSONTest, AValueOfTheWrongKindKeepsTheDefaultWithAWarning) {
    engine::LogCapture log;
    EXPECT_EQ(JSON::Parse<int>(R"({"Datas":"five"})"), 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text, "json: [Datas] expected a number, keeping the default");
    // A dictionary needs a list of records; a single object in its place gives an empty map
    // instead of an exception.
    EXPECT_TRUE((JSON::Parse<int, int>(R"({"Datas":{"key":1}})").empty()));
}

// ==== JsDict, JsDictP ====

TEST(JsDictTest, IntegerAndMemberKeysAreTexts) {
    JsDict<int> dict;
    // With two arguments Item writes, with one it reads. An integer key is stored as its decimal
    // text and an enum member under its name, so Hue::Red becomes "Red" and not "1".
    dict.Item(7, 70);
    dict.Item(-3, 30);
    dict.Item(Hue::Red, 1);
    dict.Item("plain", 2);
    EXPECT_EQ(dict.Item("7"), 70);
    EXPECT_EQ(dict.Item("-3"), 30);
    EXPECT_EQ(dict.Item("Red"), 1);
    EXPECT_EQ(dict.Item(Hue::Red), 1);
    EXPECT_EQ(dict.Item(7), 70);
    dict.Item(7, 71);
    EXPECT_EQ(dict.Item("7"), 71) << "a setter replaces";
    // The entries are 7, -3, Red and plain; writing 7 a second time added none.
    EXPECT_EQ(dict.size(), 4u);

    EXPECT_THROW(dict.Item(8), engine::MissingKey);
    EXPECT_THROW(dict.Item(Hue::Blue), engine::MissingKey);
    EXPECT_THROW(dict.Item("nothing"), engine::MissingKey);
    // The failed reads above must not insert their keys, as operator[] of a std::map would.
    EXPECT_EQ(dict.size(), 4u);
}

TEST(JsDictTest, LenientReadersGiveTheEmptyValueAndAddNothing) {
    JsDictP<std::string> dict;
    dict.Item(1, "one");
    EXPECT_EQ(dict.Item(1), "one");
    EXPECT_EQ(dict.Item(2), "");
    EXPECT_EQ(dict.Item(Hue::Green), "");
    EXPECT_EQ(dict.Item("missing"), "");
    EXPECT_EQ(dict.size(), 1u);

    // The type through which the dictionary is held picks the reader, so passing a JsDictP on as a
    // JsDict turns an empty answer into an exception.
    const JsDict<std::string>& strict = dict;
    EXPECT_THROW(strict.Item(2), engine::MissingKey) << "held as a JsDict, the strict readers apply";
}

TEST(JsDictTest, FilledFromAnEnumerationInValueOrder) {
    std::vector<std::string> asked;
    // The callback gets each member's name, and what it returns is stored under that name.
    auto dict = JsDict<std::string>::CreateFormEnum<Hue>([&](const std::string& name) {
        asked.push_back(name);
        return name + "!";
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(dict.size(), 3u);
    EXPECT_EQ(dict.Item(Hue::Blue), "Blue!");

    dict.Item("Red", "old");
    dict.Item("extra", "kept");
    // Filling an existing dictionary overwrites the entries named after members and leaves the
    // others alone.
    JsDict<std::string>::AddFormEnum<Hue>(dict, [](const std::string& name) { return name; });
    EXPECT_EQ(dict.Item("Red"), "Red") << "replaces an existing entry";
    EXPECT_EQ(dict.Item("extra"), "kept");
}

// ==== JsArray ====

TEST(JsArrayTest, PastTheEndReadsEmptyAndNeverGrows) {
    JsArray<int> list{4, 5};
    EXPECT_EQ(list.Item(1), 5);
    EXPECT_EQ(list.Item(2), 0);
    EXPECT_EQ(list.Item(100), 0);
    // Reading is lenient only past the end; a negative index is still an error.
    EXPECT_THROW(list.Item(-1), engine::IndexOutOfRange);

    list.Item(0, 9);
    EXPECT_EQ(list.Item(0), 9);
    // Index 2 is one past the two elements. A write there throws and does not append, although a
    // read of the same index gives 0.
    EXPECT_THROW(list.Item(2, 1), engine::IndexOutOfRange);
    EXPECT_THROW(list.Item(-1, 1), engine::IndexOutOfRange);
    EXPECT_EQ(list.size(), 2u);
}

// ==== ConfigArray ====

TEST(ConfigArrayTest, PastTheEndGivesTheLastRow) {
    auto rows = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});
    ConfigArray<std::string> table(rows);
    EXPECT_EQ(table.Length(), 3);
    EXPECT_EQ(table.Item(0), "a");
    EXPECT_EQ(table.Item(3), "c");
    EXPECT_EQ(table.Item(50), "c");
    EXPECT_EQ(table.last(), "c");
    EXPECT_THROW(table.Item(-1), engine::IndexOutOfRange);

    (*rows)[0] = "changed";
    // Both edits go through the test's own pointer. The table sees them in Item(0) and Length(),
    // yet a read past the end still gives "c" and not the new "d".
    rows->push_back("d");
    EXPECT_EQ(table.Item(0), "changed") << "the rows are shared, not copied";
    EXPECT_EQ(table.Length(), 4);
    EXPECT_EQ(table.Item(9), "c") << "the last row is the one taken when the table was made";
}

TEST(ConfigArrayTest, NeedsRows) {
    // The table takes its last row while it is built, so empty rows fail in the constructor and
    // not at the first read.
    EXPECT_THROW(ConfigArray<int>(std::make_shared<std::vector<int>>()), engine::IndexOutOfRange);
    EXPECT_THROW(ConfigArray<int>(nullptr), engine::MissingObject);
}

}  // namespace
