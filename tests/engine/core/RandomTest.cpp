/*
 * Checks that a seed fixes the whole stream of numbers, for a generator of one's own as for the
 * shared one, and that draws keep to their ranges even at odd bounds.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace engine {
namespace {

// Values pinned on one platform: a change means every seeded run (and every replay) changes too.
TEST(Random, SeededStreamIsPinned) {
    Rng defaultSeed;
    EXPECT_EQ(defaultSeed.Next(), 3499211612u);  // the standard's Mersenne Twister with its default seed

    // Each expected value below depends on all the draws before it, so adding, dropping or
    // reordering a call changes the rest.
    Rng rng(42);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(rng.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{37, 79, 95, 18, 73}));
    EXPECT_EQ(rng.Value(), 0x1.8f33aap-1f);            // 0.779691041
    EXPECT_EQ(rng.Range(-1.0f, 1.0f), 0x1.941afp-3f);  // 0.197317004
    EXPECT_EQ(rng.Range(-1000000, 1000000), 193700);
}

TEST(Random, SameSeedSameSequence) {
    Rng a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        ASSERT_EQ(a.Range(0.0f, 2.0f), b.Range(0.0f, 2.0f));
    }
    // Seeding again restarts the stream, whatever was drawn before.
    a.Seed(7);
    EXPECT_EQ(a.Next(), Rng(7).Next());
}

TEST(Random, SharedGeneratorFollowsItsSeed) {
    Random::Seed(99);
    const int first = Random::Range(0, 1000);
    const float second = Random::Value();
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000), first);
    EXPECT_EQ(Random::Value(), second);
    Rng same(99);
    EXPECT_EQ(same.Range(0, 1000), first);
}

TEST(Random, CollapsedRangesGiveMinAndStillTakeADraw) {
    Rng rng(3), reference(3);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 2), 5);
    EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
    // One Next for each of the three collapsed ranges; were a draw skipped, the two streams would
    // be out of step.
    reference.Next();
    reference.Next();
    reference.Next();
    EXPECT_EQ(rng.Next(), reference.Next());
}

TEST(Random, DrawsStayInTheirRanges) {
    Rng rng(11);
    std::array<int, 6> hits{};
    for (int i = 0; i < 6000; ++i) {
        const int v = rng.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        // Shifts the values -3 to 2 onto the indexes 0 to 5. With 6000 draws each should come up
        // about 1000 times.
        ++hits[v + 3];
    }
    for (int h : hits) EXPECT_NEAR(h, 1000, 150) << "every value comes out about as often";

    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 4294967295, does not fit an int, so a subtraction done in int
        // would overflow.
        const int wide = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        const float f = rng.Range(5.0f, 1.0f);  // reversed bounds
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 5.0f);
        const float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
}  // namespace engine
