/*
 * Tests the random helpers on two levels: how many numbers each takes from the shared engine
 * stream, and what values come out. Tests that judge random values first seed the shared stream
 * with one fixed seed, so their statistical bounds give the same outcome on each run. DrawsTaken
 * seeds for itself and leaves the stream moved on. The draw counts matter because one draw more or
 * less shifts every later result of a seeded run.
 */
#include "framework/core/util/UtilRandom.h"

#include "engine/base/Failure.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Random;
using engine::Rng;

constexpr std::uint32_t kSeed = 20240611;

// How many numbers op takes from the shared stream: the next raw number after op is compared with a copy of the
// stream advanced by hand.
int DrawsTaken(const std::function<void()>& op) {
    Random::Seed(kSeed);
    op();
    const std::uint32_t after = Random::Shared().Next();
    Rng reference(kSeed);
    // An op that took 2 numbers leaves the third as the next one, and the reference reaches that
    // at n = 2. An op that took 64 or more ends in -1.
    for (int n = 0; n < 64; ++n) {
        if (reference.Next() == after) return n;
    }
    return -1;
}

TEST(UtilRandom, EachOperationTakesItsDraws) {
    const std::vector<int> five{1, 2, 3, 4, 5};
    const std::vector<int> empty;
    struct Case {
        const char* name;
        std::function<void()> op;
        int draws;
    };
    // Pick takes nothing when its outcome is settled beforehand, be it all five or none, and Range
    // of an empty list returns without a draw.
    const Case cases[] = {
        {"Bool", [] { Util::Random::Bool(); }, 1},
        {"Signum1", [] { Util::Random::Signum1(); }, 1},
        {"Signum(value)", [] { Util::Random::Signum(3.0f); }, 2},
        {"Signum(from, to)", [] { Util::Random::Signum(1.0f, 3.0f); }, 2},
        {"Split", [] { Util::Random::Split(10.0f, 0.8f); }, 2},
        {"List", [&] { Util::Random::List(five); }, 1},
        {"Range of a filled list", [&] { Util::Random::Range(five); }, 1},
        {"Range of an empty list", [&] { Util::Random::Range(empty); }, 0},
        {"Pick of more than there are", [&] { Util::Random::Pick(five, 9); }, 0},
        {"Pick of none", [&] { Util::Random::Pick(five, 0); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawsTaken(c.op), c.draws) << c.name;
}

TEST(UtilRandom, SeededDrawsRepeat) {
    const std::vector<std::string> names{"a", "b", "c", "d", "e", "f", "g"};
    // Seeding inside run makes both calls start from the same point of the stream, so the two
    // lists can be compared entry by entry.
    auto run = [&] {
        Random::Seed(kSeed);
        std::vector<std::string> out;
        for (int i = 0; i < 20; ++i) out.push_back(Util::Random::List(names));
        for (const std::string& s : Util::Random::Pick(names, 3)) out.push_back(s);
        out.push_back(std::to_string(Util::Random::Split(10.0f, 0.5f)));
        out.push_back(Util::Random::Bool() ? "T" : "F");
        return out;
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    // Not a constant in disguise: the twenty list draws do not all agree.
    EXPECT_GT(std::count(first.begin(), first.begin() + 20, first[0]), 0);
    EXPECT_LT(std::count(first.begin(), first.begin() + 20, first[0]), 20);
}

TEST(UtilRandom, SplitAndSignumKeepTheirMagnitudeAndTakeBothSigns) {
    Random::Seed(kSeed);
    int negatives = 0;
    for (int i = 0; i < 2000; ++i) {
        // The second argument sets the lower bound as a share of the first: 10 * 0.8 = 8, hence
        // magnitudes from 8 to 10.
        const float split = Util::Random::Split(10.0f, 0.8f);
        ASSERT_GE(std::fabs(split), 8.0f);
        ASSERT_LE(std::fabs(split), 10.0f);
        const float signum = Util::Random::Signum(2.0f, 4.0f);
        ASSERT_GE(std::fabs(signum), 2.0f);
        ASSERT_LE(std::fabs(signum), 4.0f);
        if (split < 0) ++negatives;
        const float one = Util::Random::Signum1();
        ASSERT_TRUE(one == 1.0f || one == -1.0f);
    }
    // A fair sign gives about 1000 negatives in 2000 splits with a standard deviation near 22, so
    // 150 either way is a wide margin.
    EXPECT_GT(negatives, 850);
    EXPECT_LT(negatives, 1150);
}

TEST(UtilRandom, ListOverAnEmptySequenceThrowsAfterItsDraw) {
    const std::vector<int> empty;
    // The inner EXPECT_THROW catches the exception within op, so DrawsTaken goes on to read the
    // stream and sees the one draw made before the throw.
    EXPECT_EQ(DrawsTaken([&] { EXPECT_THROW(Util::Random::List(empty), engine::IndexOutOfRange); }), 1);
    const std::vector<std::shared_ptr<int>> none;
    // Range answers an empty list with the element type's default value, null or 0, where List
    // throws.
    EXPECT_EQ(Util::Random::Range(none), nullptr);
    EXPECT_EQ(Util::Random::Range(std::vector<int>{}), 0);
}

TEST(UtilRandom, ListReachesEveryIndexOfArraysAndLists) {
    Random::Seed(kSeed);
    const std::array<int, 4> array{10, 11, 12, 13};
    std::array<int, 4> hits{};
    // The values start at 10, so taking 10 off gives the index. 400 draws over four slots average
    // 100 each.
    for (int i = 0; i < 400; ++i) ++hits[static_cast<std::size_t>(Util::Random::List(array) - 10)];
    for (int h : hits) EXPECT_GT(h, 60);
}

TEST(UtilRandom, PickKeepsArrayOrderAndCount) {
    const std::vector<int> three{1, 2, 3};
    EXPECT_EQ(Util::Random::Pick(three, 5), three);  // a copy of all three, not five slots
    EXPECT_EQ(Util::Random::Pick(three, 3), three);
    EXPECT_TRUE(Util::Random::Pick(three, 0).empty());
    EXPECT_TRUE(Util::Random::Pick(std::vector<int>{}, 2).empty());
    EXPECT_THROW(Util::Random::Pick(three, -1), engine::InvalidArgument);

    Random::Seed(kSeed);
    const std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int trial = 0; trial < 200; ++trial) {
        const auto picked = Util::Random::Pick(ten, 2);
        ASSERT_EQ(picked.size(), 2u);
        ASSERT_LT(picked[0], picked[1]);  // array order, no repeats
    }
}

TEST(UtilRandom, PickGivesEveryElementTheSameChance) {
    Random::Seed(kSeed);
    const std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<int, 10> hits{};
    // Each trial picks 3 of 10, so an element is expected 20000 * 3 / 10 = 6000 times; the
    // standard deviation is about 65, well inside the margin of 300.
    const int trials = 20000;
    for (int trial = 0; trial < trials; ++trial)
        for (int v : Util::Random::Pick(ten, 3)) ++hits[static_cast<std::size_t>(v)];
    for (int h : hits) {
        EXPECT_GT(h, 5700);  // expected 6000
        EXPECT_LT(h, 6300);
    }
}

}  // namespace
