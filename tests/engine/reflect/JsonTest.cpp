/*
 * Checks reading JSON into described structs and writing them back, along with parse errors. The
 * main rule is tolerance: a value of the wrong kind or range leaves its field at the default and
 * logs one warning with the path, while the rest of the record is still read. Text that is not
 * JSON is treated differently and throws ParseFailure with line and column. Shop gathers the
 * supported shapes, Meters shows a type with its own JsonTraits, and Links shows handles, which
 * are resolved by the JsonContext that is passed in.
 */
#include "engine/reflect/Json.h"

#include "tests/engine/reflect/TestRef.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <unordered_map>

namespace engine {
namespace {

using test::NamingContext;
using test::Node;
using test::TestRef;

enum class Tint : std::uint8_t { Red = 1, Green = 2, Blue = 3 };
BOOST_DESCRIBE_ENUM(Tint, Red, Green, Blue)

struct Item {
    // The defaults differ from the zero values, so a field left alone can be told from one that
    // was cleared.
    std::string name = "none";
    int cost = 10;
    float weight = 1.5f;
    Tint tint = Tint::Green;
    std::vector<int> tags;
    std::optional<int> limit;
    bool operator==(const Item&) const = default;
};
BOOST_DESCRIBE_STRUCT(Item, (), (name, cost, weight, tint, tags, limit))

struct Place {
    std::string city = "here";
    bool operator==(const Place&) const = default;
};
BOOST_DESCRIBE_STRUCT(Place, (), (city))

struct Shop : Place {
    std::vector<Item> items;
    std::map<std::string, int> stock;
    std::unordered_map<std::string, double> prices;
    std::array<int, 3> slots{1, 2, 3};
    std::shared_ptr<Item> featured;
    std::uint8_t level = 1;
    std::int64_t visits = 0;
    bool open = true;
    std::string city = "shop";  // hides Place::city
    // Comparing shared_ptrs compares addresses, and a round trip creates a new Item, so two
    // non-null pointers are compared by target. If either is null, the pointers themselves decide,
    // and they are equal only when both are null. The base's hidden city needs the qualified name
    // to be compared at all.
    bool operator==(const Shop& o) const {
        bool sameFeatured = featured && o.featured ? *featured == *o.featured : featured == o.featured;
        return items == o.items && stock == o.stock && prices == o.prices && slots == o.slots && sameFeatured &&
               level == o.level && visits == o.visits && open == o.open && city == o.city &&
               Place::city == o.Place::city;
    }
};
BOOST_DESCRIBE_STRUCT(Shop, (Place), (items, stock, prices, slots, featured, level, visits, open, city))

// A type outside the walker's shapes, read and written through its own traits.
struct Meters {
    double value = 0;
};

}  // namespace
}  // namespace engine

// The specialisation closes the unnamed namespace first, because it must stand in a namespace that
// encloses the primary template. It also has to come before the first use that would instantiate
// the traits for Meters.
template <>
struct engine::JsonTraits<engine::Meters> {
    // Returning false after KeepDefault tells the caller that nothing was read and m is untouched;
    // an optional around it then stays empty.
    static bool Read(const boost::json::value& json, Meters& m, JsonContext& ctx) {
        const boost::json::string* text = json.if_string();
        if (!text || !text->ends_with("m")) {
            ctx.KeepDefault("expected a length such as \"2m\"");
            return false;
        }
        // Drops the final m before converting: "2.5m" has 4 characters, the first 3 are "2.5", and
        // the value is 2.5.
        m.value = std::stod(std::string(text->subview(0, text->size() - 1)));
        return true;
    }
    static boost::json::value Write(const Meters& m, JsonContext&) {
        return boost::json::value(fmt::format("{}m", m.value));
    }
};

namespace engine {
namespace {

// The same traits type appears plainly and inside an optional, so a refused value can be seen in
// both settings.
struct Track {
    Meters length;
    std::optional<Meters> spare;
};
BOOST_DESCRIBE_STRUCT(Track, (), (length, spare))

Shop ReadShop(std::string_view text) {
    // Starts from a default Shop, so whatever differs from Shop() afterwards came from the text.
    Shop shop;
    JsonRead(JsonParse(text), shop);
    return shop;
}

TEST(Json, MissingKeysKeepDefaultsUnknownKeysAreIgnored) {
    LogCapture log;
    EXPECT_EQ(ReadShop("{}"), Shop());
    // The unknown colour does not spoil its element: the array still yields one Item, made
    // entirely of defaults.
    EXPECT_EQ(ReadShop(R"({"nothing": 1, "items": [{"colour": "red"}]})").items, std::vector<Item>{Item()});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(Json, WrongKindKeepsTheDefaultWithOneWarningNamingThePath) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // Each text has a single fault and must log exactly one warning. The visits value is 2^63, one
    // more than the largest int64, and 256 is one more than a uint8 can hold. Some expected
    // warnings stop early, since they are looked for as a part of the logged text.
    const Case cases[] = {
        {R"({"items": [{}, {}, {"cost": "x"}]})", "json: [items[2].cost] expected a number, keeping the default"},
        {R"({"level": 300})", "json: [level] 300 is not a whole number in the range of uint8, keeping the default"},
        {R"({"level": 2.5})", "json: [level] 2.5 is not a whole number in the range of uint8, keeping the default"},
        {R"({"visits": 9223372036854775808.0})", "json: [visits] 9.223372036854776e+18 is not a whole number"},
        {R"({"open": 1})", "json: [open] expected true or false, keeping the default"},
        {R"({"city": 5})", "json: [city] expected a text, keeping the default"},
        {R"({"items": {}})", "json: [items] expected an array, keeping the default"},
        {R"({"stock": {"apples": "many"}})", "json: [stock.apples] expected a number, keeping the default"},
        {R"({"items": [{"tint": "Purple"}]})", "json: [items[0].tint] \"Purple\" is not a member of"},
        {R"({"items": [{"tint": 256}]})", "json: [items[0].tint] 256 is not a whole number in the range of uint8"},
        {R"({"items": [{"tint": true}]})", "json: [items[0].tint] expected a member name or an integer"},
        {R"({"items": [{"weight": 1e300}]})", "json: [items[0].weight] 1e+300 is outside the range of float"},
        {R"({"items": [{"limit": "x"}]})", "json: [items[0].limit] expected a number, keeping the default"},
        {R"({"featured": []})", "json: [featured] expected an object, keeping the default"},
        {R"({"slots": [7]})", "json: [slots] has 1 of 3 elements, the others keep their defaults"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of 1 covers that case alone.
        LogCapture log;
        Shop shop = ReadShop(c.json);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << log.Texts(LogLevel::Warning)[0];
    }
    // The values themselves: the rejected leaf keeps its default, its siblings are read.
    LogCapture log;
    // Several faults in one text: the bad cost must not stop the name beside it, nor the fields
    // that follow.
    Shop shop = ReadShop(R"({"items": [{}, {}, {"cost": "x", "name": "rope"}], "level": 300, "featured": [],
                             "slots": [7], "items2": 0})");
    ASSERT_EQ(shop.items.size(), 3u);
    EXPECT_EQ(shop.items[2].cost, 10);
    EXPECT_EQ(shop.items[2].name, "rope");
    EXPECT_EQ(shop.level, 1);
    EXPECT_EQ(shop.featured, nullptr);
    // The short array overwrites from the front: 7 replaces 1, and the defaults 2 and 3 stay.
    EXPECT_EQ(shop.slots, (std::array<int, 3>{7, 2, 3}));
    Item item;
    JsonRead(JsonParse(R"({"limit": "x"})"), item);
    EXPECT_EQ(item.limit, std::nullopt);  // not an engaged default-constructed value
}

TEST(Json, IntegersTakeWholeNumbersInRangeOnly) {
    struct Case {
        const char* json;
        std::int64_t expected;  // 10 (the default) when refused
    };
    // What counts is the value, not the notation: 3.0 is whole and is accepted, while 1e10 is
    // whole too but exceeds the int maximum of 2147483647. The bounds themselves are accepted and
    // one step beyond is refused.
    const Case cases[] = {
        {"3", 3},
        {"3.0", 3},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483647", std::numeric_limits<int>::max()},
        {"2147483648", 10},
        {"-2147483649", 10},
        {"1e10", 10},
        {"0.5", 10},
        {"-0.0", 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Item item;
        JsonRead(JsonParse(std::string(R"({"cost": )") + c.json + "}"), item);
        EXPECT_EQ(item.cost, c.expected) << c.json;
    }
    LogCapture log;
    std::uint64_t big = 0;
    // The largest uint64 does not fit int64, so a reader that went through a signed number would
    // lose it.
    JsonRead(JsonParse("18446744073709551615"), big);
    EXPECT_EQ(big, std::numeric_limits<std::uint64_t>::max());
    std::int64_t wide = 5;
    // -1e19 is whole but lies below the int64 minimum of about -9.2e18, so wide keeps its 5.
    JsonRead(JsonParse("-1e19"), wide);
    EXPECT_EQ(wide, 5);
    double d = 0;
    JsonRead(JsonParse("7"), d);
    EXPECT_EQ(d, 7.0);
}

TEST(Json, NestedRecordsAndContainersRoundTrip) {
    Shop shop;
    shop.city = "Harbour 港";
    // The values are given in the order name, cost, weight, tint, tags, limit. The second Item is
    // all defaults, so an empty optional makes the round trip as well.
    shop.items = {Item{"rope", 3, 0.1f, Tint::Blue, {1, 2}, 4}, Item{}};
    shop.stock = {{"b", 2}, {"a", 1}};
    shop.prices = {{"z", 0.5}, {"m", -1e-7}, {"a", 1e21}};
    shop.slots = {9, 8, 7};
    shop.featured = std::make_shared<Item>(Item{"lamp", -1, 2, Tint::Red, {}, std::nullopt});
    shop.level = 255;
    shop.visits = std::numeric_limits<std::int64_t>::min();
    shop.open = false;

    LogCapture log;
    std::string text = boost::json::serialize(JsonWrite(shop));
    Shop back;
    JsonRead(JsonParse(text), back);
    EXPECT_EQ(back, shop) << text;
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    // Hidden base fields are not written; fields go bases first, tables in key order, floats in their short form.
    EXPECT_NE(text.find(R"("city":"Harbour 港")"), std::string::npos);
    // "here" is the default of the hidden Place::city, so its absence shows that the base field
    // was left out.
    EXPECT_EQ(text.find("here"), std::string::npos);
    // The source is an unordered_map filled as z, m, a. Writing the keys sorted makes the text
    // independent of the hash order.
    EXPECT_NE(text.find(R"("prices":{"a":1E21,"m":-1E-7,"z":5E-1})"), std::string::npos) << text;
    // 0.1f must be written in its shortest float form; widened to double it would show as
    // 0.10000000149011612.
    EXPECT_NE(text.find(R"("weight":1E-1)"), std::string::npos) << text;
    EXPECT_LT(text.find("\"items\""), text.find("\"open\""));
    // city stands where Shop lists it, after open, and not at the front where the base's fields
    // would go.
    EXPECT_LT(text.find("\"open\""), text.find("\"city\""));
}

TEST(Json, EnumsAsNamesOrIntegers) {
    Item item;
    item.tint = Tint::Blue;
    EXPECT_EQ(JsonWrite(item).as_object().at("tint"), boost::json::value("Blue"));
    JsonContext integers({.enumsAsIntegers = true});
    EXPECT_EQ(JsonWrite(item, integers).as_object().at("tint"), boost::json::value(3));
    // A value without a member is written as a number in text form. The "9" case in the table
    // below shows that this form reads back.
    item.tint = Tint(9);
    EXPECT_EQ(JsonWrite(item).as_object().at("tint"), boost::json::value("9"));

    struct Case {
        const char* json;
        Tint expected;
    };
    const Case cases[] = {{R"("Red")", Tint::Red}, {"3", Tint::Blue}, {R"("9")", Tint(9)}, {"9", Tint(9)}};
    for (const Case& c : cases) {
        // Starts at Green, which no case expects, so a value that was not read at all makes the
        // check fail.
        Tint tint = Tint::Green;
        JsonRead(JsonParse(c.json), tint);
        EXPECT_EQ(tint, c.expected) << c.json;
    }
}

TEST(Json, NonFiniteFloatsAreWrittenAsNullWithAWarning) {
    LogCapture log;
    std::vector<double> values{1, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(boost::json::serialize(JsonWrite(values)), "[1E0,null]");
    // The root is an array, so the path is just [1]; the message puts its own brackets around it,
    // which gives [[1]].
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"json: [[1]] NaN has no JSON form, writing null"});
}

struct Links {
    TestRef target;
    std::vector<TestRef> more;
    int count = 0;
};
BOOST_DESCRIBE_STRUCT(Links, (), (target, more, count))

TEST(Json, HandlesGoThroughTheContext) {
    Node a("a"), b("b");
    Links links{TestRef(&a), {TestRef(&b), TestRef()}, 2};
    EXPECT_EQ(boost::json::serialize(JsonWrite(links)), R"({"target":null,"more":[null,null],"count":2})");
    // The target starts out filled, so the check below proves that reading empties the handle and
    // does not just leave it alone.
    Links read{TestRef(&a), {}, 0};
    JsonRead(JsonParse(R"({"target": "a"})"), read);
    EXPECT_EQ(read.target.Get(), nullptr);  // the default context leaves handles empty

    NamingContext ctx;
    ctx.nodes = {{"a", &a}, {"b", &b}};
    std::string text = boost::json::serialize(JsonWrite(links, ctx));
    EXPECT_EQ(text, R"({"target":"a","more":["b",null],"count":2})");
    Links back;
    JsonRead(JsonParse(text), back, ctx);
    EXPECT_EQ(back.target.Get(), &a);
    EXPECT_EQ(back.more, (std::vector<TestRef>{TestRef(&b), TestRef()}));
    // The context is asked once per handle, in reading order and with the path already set.
    // more[1] is listed although its JSON is null.
    EXPECT_EQ(ctx.readPaths, (std::vector<std::string>{"target", "more[0]", "more[1]"}));
}

TEST(Json, TraitsTakeOtherTypes) {
    LogCapture log;
    Track track;
    JsonRead(JsonParse(R"({"length": "2.5m", "spare": 3})"), track);
    EXPECT_EQ(track.length.value, 2.5);
    EXPECT_FALSE(track.spare.has_value());
    // The number 3 is not a text, so the traits refuse it, and the warning they raise still
    // carries the field's path.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "json: [spare] expected a length such as \"2m\""));
    EXPECT_EQ(boost::json::serialize(JsonWrite(track)), R"({"length":"2.5m","spare":null})");
}

TEST(Json, ParseFailuresGiveLineAndColumn) {
    struct Case {
        const char* text;
        std::size_t line, column;
    };
    // Lines and columns start at 1 and point at the first character that does not fit. In the
    // second line of the first text, the bracket after the stray comma is character 14. Text that
    // ends too early is reported one past its end: six characters give column 7. For the case with
    // two Chinese characters, counting UTF-8 bytes would give 12 and not 8.
    const Case cases[] = {
        {"{\"a\": 1,\n  \"b\": [1, 2,]}", 2, 14},
        {"[1 2]", 1, 4},
        {"{\"名字\": x}", 1, 8},  // columns count characters, not bytes
        {"", 1, 1},
        {"{\"a\": ", 1, 7},
        {"[1] x", 1, 5},
    };
    for (const Case& c : cases) {
        try {
            JsonParse(c.text);
            // ADD_FAILURE records the failure and lets the loop go on, whereas FAIL would leave
            // the test and hide the remaining cases.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const ParseFailure& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_EQ(e.Column(), c.column) << c.text;
            EXPECT_TRUE(std::string_view(e.what()).starts_with("json: line ")) << e.what();
        }
    }
    // White space around the document is allowed, unlike the stray x after [1] in the table.
    EXPECT_EQ(JsonParse(" {\"a\": [true, null]} \n"), JsonParse("{\"a\":[true,null]}"));
}

}  // namespace
}  // namespace engine
