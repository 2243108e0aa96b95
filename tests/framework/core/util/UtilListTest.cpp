/*
 * Checks the list helpers: searches for the best key, clamped indexing, appending, and grouping
 * into dictionaries. The searches start from the lowest or highest value of the key type and
 * replace it on a strict comparison only; their results for ties, empty lists, NaN and extreme
 * keys all follow from that. Key functions here often count or log their calls, because how often
 * and in what order they run is part of what is checked.
 */
#include "framework/core/util/UtilList.h"

#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sample row for the dictionary tests; its id and k1 repeat across rows so that keys collide.
struct Record {
    std::string id;
    int k1 = 0;
    int k2 = 0;
};

TEST(UtilList, MinMaxOverATable) {
    struct Case {
        std::vector<int> keys;
        int maxIndex;
        int minIndex;
    };
    // Each row gives the keys, then the expected index of the maximum and of the minimum, with -1
    // when no element was taken. For {3, 7, 7, 1} the second 7 is not greater than the first, so
    // index 1 stays.
    const Case cases[] = {
        {{3, 7, 7, 1}, 1, 3},  // of equal best keys the first
        {{2, 1, 1}, 0, 1},    {{5}, 0, 0},
        {{}, -1, -1},         {{INT_MIN, INT_MIN}, -1, 0},  // a key equal to the start value is never taken
        {{INT_MAX, 4}, 0, 1},
    };
    auto identity = [](int v) { return v; };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        EXPECT_EQ(Util::List::GetMaxIndex(c.keys, identity), c.maxIndex);
        EXPECT_EQ(Util::List::GetMinIndex(c.keys, identity), c.minIndex);
    }
    const std::vector<int> none;
    EXPECT_EQ(Util::List::GetMaxValue(none, identity), INT_MIN);
    EXPECT_EQ(Util::List::GetMinValue(none, identity), INT_MAX);
    // The key function's return type picks the start value, so float keys give the float limits.
    // With an empty list the lambda supplies only its type.
    EXPECT_EQ(Util::List::GetMaxValue(none, [](int) { return 1.0f; }), std::numeric_limits<float>::lowest());
    EXPECT_EQ(Util::List::GetMinValue(none, [](int) { return 1.0f; }), std::numeric_limits<float>::max());
}

TEST(UtilList, FormsAgreeAndCallTheKeyOncePerElement) {
    const std::array<std::string, 4> words{"bb", "a", "dddd", "ccc"};
    int calls = 0;
    auto length = [&](const std::string& s) {
        ++calls;
        return static_cast<float>(s.size());
    };
    const auto [index, value, item] = Util::List::GetMax(words, length);
    // One call per element: the winning key is kept during the search and not computed again for
    // the result.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(item, "dddd");

    // Starts with values that cannot be the answer, so the checks show that all three outputs were
    // written.
    int rslI = 99;
    float rslValue = 0;
    std::string rslItem = "old";
    Util::List::GetMin(words, length, rslI, rslValue, rslItem);
    EXPECT_EQ(rslI, 1);
    EXPECT_EQ(rslValue, 1.0f);
    EXPECT_EQ(rslItem, "a");
    EXPECT_EQ(Util::List::GetMinItem(words, length), "a");
    EXPECT_EQ(Util::List::GetMaxItem(words, length), "dddd");
}

TEST(UtilList, NaNKeysAreNeverTaken) {
    const std::vector<std::shared_ptr<int>> items{std::make_shared<int>(1), std::make_shared<int>(2),
                                                  std::make_shared<int>(3)};
    auto nan = [](const std::shared_ptr<int>&) { return std::numeric_limits<float>::quiet_NaN(); };
    // Every comparison with NaN is false, so nothing is taken and the item form returns a
    // default-constructed element, here a null pointer.
    EXPECT_EQ(Util::List::GetMaxItem(items, nan), nullptr);
    EXPECT_EQ(Util::List::GetMinIndex(items, nan), -1);
    // Only the middle element has a real key; the NaN before it must not block it.
    auto some = [](const std::shared_ptr<int>& p) { return *p == 2 ? 5.0f : std::numeric_limits<float>::quiet_NaN(); };
    EXPECT_EQ(Util::List::GetMaxItem(items, some), items[1]);
}

TEST(UtilList, GetIndexOrLast) {
    const std::vector<std::string> abc{"a", "b", "c"};
    EXPECT_EQ(Util::List::GetIndexOrLast(abc, 1), "b");
    // Index 3 is one past the end and falls back to the last element. A negative index is refused,
    // not clamped.
    EXPECT_EQ(Util::List::GetIndexOrLast(abc, 3), "c");
    EXPECT_EQ(Util::List::GetIndexOrLast(abc, 10), "c");
    EXPECT_THROW(Util::List::GetIndexOrLast(abc, -1), engine::IndexOutOfRange);
    // An empty list has no last element to fall back on.
    EXPECT_THROW(Util::List::GetIndexOrLast(std::vector<std::string>{}, 0), engine::IndexOutOfRange);
}

TEST(UtilList, LinkAppendsInOrder) {
    std::vector<int> list{1, 2};
    Util::List::Link(list, std::vector<int>{3, 4});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
    Util::List::Link(list, list);  // once, not for ever
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));

    std::vector<int> values;
    // From a map only the values are appended, in key order: "a" gives 1, then "b" gives 2.
    Util::List::Link(values, std::map<std::string, int>{{"b", 2}, {"a", 1}});
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
}

TEST(UtilList, ToDictFamilies) {
    const std::vector<Record> records{{"x", 1, 1}, {"y", 1, 2}, {"x", 2, 1}};
    const auto byId = Util::List::ToDict(records, [](const Record& r) { return r.id; });
    ASSERT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId.at("x").k1, 2);  // the later record replaced the earlier one

    const auto groups = Util::List::ToDictList(records, [](const Record& r) { return r.id; });
    ASSERT_EQ(groups.at("x").size(), 2u);
    EXPECT_EQ(groups.at("x")[0].k1, 1);
    EXPECT_EQ(groups.at("x")[1].k1, 2);
    EXPECT_EQ(groups.at("y").size(), 1u);

    // Logs which key function runs, to fix the order: outer key, then inner key, one record at a
    // time.
    std::vector<std::string> order;
    const auto nested = Util::List::ToDictDict(
        records,
        [&](const Record& r) {
            order.push_back("k1");
            return r.k1;
        },
        [&](const Record& r) {
            order.push_back("k2");
            return r.k2;
        });
    ASSERT_EQ(nested.size(), 2u);
    // The first two records share k1 = 1 and differ in k2, so both fit under 1; the third sits
    // alone under 2.
    EXPECT_EQ(nested.at(1).size(), 2u);
    EXPECT_EQ(nested.at(1).at(2).id, "y");
    EXPECT_EQ(nested.at(2).size(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"k1", "k2", "k1", "k2", "k1", "k2"}));
}

TEST(UtilList, AKeyFunctionThatThrowsStopsTheSearch) {
    const std::vector<int> keys{1, 2, 3};
    int calls = 0;
    auto failing = [&](int v) {
        ++calls;
        if (v == 2) throw engine::InvalidArgument("bad");
        return v;
    };
    EXPECT_THROW(Util::List::GetMaxIndex(keys, failing), engine::InvalidArgument);
    // The exception leaves at the second element, so the key of 3 is never computed.
    EXPECT_EQ(calls, 2);
}

}  // namespace
