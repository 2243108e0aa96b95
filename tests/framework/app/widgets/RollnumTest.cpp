/*
 * Checks a number that counts towards a target in whole steps, one per interval, and calls back at
 * the end. The fixture steps time and samples the text after each frame; the cases cover step
 * size, restarting, stopping, degenerate timing and an inactive text.
 */
#include "framework/app/widgets/Rollnum.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

class RollnumTest : public engine::testing::EngineFixture {
protected:
    RollnumTest() : text(engine::SceneObject::CreateWith<engine::RectTransform>("num")->AddComponent<engine::Text>()) {}

    // The text after each of frames frames of seconds, "end" noted where onEnd ran.
    std::vector<std::string> Run(int frames, double seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1, seconds);
            shown.push_back(text->text + (ended ? "!" : ""));
            // Cleared after each sample, so "!" marks just the frame in which the callback ran.
            ended = false;
        }
        return shown;
    }

    // The order of these members matters: roll is built from text and its callback writes ended,
    // so both must come before it.
    engine::Ref<engine::Text> text;
    bool ended = false;
    Rollnum roll{text, [this] { ended = true; }};
};

struct RollCase {
    const char* name;
    int from, to;
    float duration, interval;
    std::vector<std::string> shown;  // after each interval; "!" where onEnd ran
};
// Makes gtest name the case in its output instead of dumping the struct's bytes.
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class RollSteps : public RollnumTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollSteps, StepEveryIntervalAndEndExactlyOnTheTarget) {
    const RollCase& c = GetParam();
    roll.Roll(c.from, c.to, c.duration, c.interval);
    EXPECT_EQ(text->text, std::to_string(c.from));
    // Each frame lasts exactly one interval, so every sample is one step.
    EXPECT_THAT(Run(int(c.shown.size()), c.interval), ElementsAreArray(c.shown));
    EXPECT_EQ(roll.timer(), -1);
}

// The step is distance * interval / duration, truncated, but at least 1: 100 * 0.1 gives 10, 5 *
// 0.1 = 0.5 is raised to 1, and -10 * 0.25 = -2.5 becomes -2. Rounding can thus make a roll
// shorter or longer than its duration: five steps of 0.1 s take 0.5 s, five of 0.25 s take 1.25 s.
INSTANTIATE_TEST_SUITE_P(
    RollnumTest, RollSteps,
    ::testing::Values(
        RollCase{"ByTens", 0, 100, 1, 0.1f, {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100!"}},
        RollCase{"TruncatedToOne", 0, 5, 1, 0.1f, {"1", "2", "3", "4", "5!"}},
        RollCase{"CountingDown", 10, 0, 1, 0.25f, {"8", "6", "4", "2", "0!"}},
        RollCase{"ToItself", 7, 7, 1, 0.1f, {"7!"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RollnumTest, ARollWhileAnotherRunsContinuesFromTheShownNumber) {
    roll.Roll(0, 100, 1, 0.1f);
    Run(3, 0.1);
    roll.Roll(500, 0, 1, 0.1f);  // from 30, not 500: steps of -3
    EXPECT_EQ(text->text, "30");
    EXPECT_THAT(Run(2, 0.1), ElementsAreArray({"27", "24"}));
}

TEST_F(RollnumTest, StopLeavesTheNumberAndSkipsTheEnd) {
    roll.Stop();  // idle: nothing
    roll.Roll(0, 100, 1, 0.1f);
    Run(2, 0.1);
    roll.Stop();
    // No "!" in any sample, so the callback did not run.
    EXPECT_THAT(Run(3, 0.1), ElementsAreArray({"20", "20", "20"}));
}

TEST_F(RollnumTest, NoTimeOrNoIntervalEndsAtOnce) {
    // No frame is stepped: the target, the callback and the idle timer of -1 must all be there
    // when Roll returns.
    for (auto [duration, interval] : {std::pair{0.0f, 0.1f}, std::pair{1.0f, 0.0f}, std::pair{-1.0f, 0.1f}}) {
        roll.Roll(3, 9, duration, interval);
        EXPECT_EQ(text->text, "9");
        EXPECT_TRUE(ended);
        EXPECT_EQ(roll.timer(), -1);
        ended = false;
    }
}

TEST_F(RollnumTest, OnAnInactiveTextTheTargetShowsAtOnceAndARunningRollStops) {
    roll.Roll(0, 100, 1, 0.1f);
    Run(1, 0.1);
    text->Owner().SetActive(false);
    roll.Roll(0, 42, 1, 0.1f);
    EXPECT_EQ(text->text, "42");
    EXPECT_EQ(roll.timer(), -1);
    // Twelve frames would be enough for the old roll's nine remaining steps. A plain "42" in the
    // first sample also shows that the shortcut does not run the callback.
    EXPECT_THAT(Run(12, 0.1), ::testing::Each("42"));  // the old roll neither overwrites it nor ends
}

}  // namespace
