// Whole matches played by the game's AI on all five roles, from the home page to the stage's end, as
// `orvane --headless --autoplay SIDE --seed N` plays them: every match ends before the cap and keeps the rules of a
// match at every step (the trace's checks), and a seed always gives the same match.
#include "tests/game/stage/match/MatchWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace Orvane::testing {
namespace {

// Under the sanitizers a match runs many times slower: a few seeds there, twenty a side otherwise.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t kSeeds = 2;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::uint32_t kSeeds = 2;
#else
constexpr std::uint32_t kSeeds = 20;
#endif
#else
constexpr std::uint32_t kSeeds = 20;
#endif

std::string Faults(const MatchResult& r) {
    std::string out;
    for (const std::string& f : r.faults) out += "\n  " + f;
    return out;
}

class WholeMatchTest : public ::testing::TestWithParam<std::tuple<Lineup, std::uint32_t>> {
protected:
    TempDir temp;
};

TEST_P(WholeMatchTest, EndsBeforeTheCapKeepingEveryRuleOfAMatch) {
    const auto [side, seed] = GetParam();
    MatchResult r;
    {
        MatchWorld world(temp.Path() / "data");
        r = world.Play(side, seed);
    }
    ASSERT_TRUE(r.failure.empty()) << r.failure;
    ASSERT_TRUE(r.started) << "the road never reached the match";
    EXPECT_TRUE(r.ended) << "no end within 900 s: " << r.state;
    EXPECT_TRUE(r.faults.empty()) << r.line << Faults(r) << "\nlast: " << r.state;
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeMatchTest,
                         ::testing::Combine(::testing::Values(Lineup::Escaper, Lineup::Hunter),
                                            ::testing::Range<std::uint32_t>(1, kSeeds + 1)),
                         [](const auto& info) {
                             return std::string(PlayStage::Autoplay::SideName(std::get<0>(info.param))) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

class MatchDigestTest : public ::testing::Test {
protected:
    MatchResult Play(Lineup side, std::uint32_t seed, const std::string& dir) {
        MatchWorld world(temp.Path() / dir);
        return world.Play(side, seed);
    }
    TempDir temp;
};

// Two runs of one seed in one process: the second finds every run-wide registry, counter and pool as the first left
// them, and must still play the same match.
TEST_F(MatchDigestTest, OneSeedGivesOneMatchTwiceInOneProcess) {
    for (const Lineup side : {Lineup::Escaper, Lineup::Hunter}) {
        const MatchResult first = Play(side, 3, "first");
        const MatchResult second = Play(side, 3, "second");
        ASSERT_TRUE(first.started && second.started) << first.failure << second.failure;
        EXPECT_EQ(first.digest, second.digest) << first.line << "\n" << second.line;
        EXPECT_EQ(first.line, second.line);
    }
}

// The digest tells matches apart: another seed plays another match.
TEST_F(MatchDigestTest, AnotherSeedPlaysAnotherMatch) {
    const MatchResult a = Play(Lineup::Escaper, 3, "a");
    const MatchResult b = Play(Lineup::Escaper, 1, "b");
    ASSERT_TRUE(a.started && b.started) << a.failure << b.failure;
    EXPECT_NE(a.digest, b.digest) << a.line << "\n" << b.line;
}

}  // namespace
}  // namespace Orvane::testing
