// A lone computer-controlled escaper plays the play level through: it takes the keys (answering the boxes'
// challenges itself), opens an escape door and leaves through the exit, and the match ends; once with no hunter,
// once with a hunter that stands at its start point and never moves.
#include "tests/game/stage/ai/escaper/EscaperFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

struct MatchCase {
    const char* name;
    std::uint32_t seed;
    bool withHunter;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class EscaperMatchTest : public EscaperFixture, public ::testing::WithParamInterface<MatchCase> {};

// Keys take a read of 3 s with four challenges answered in 3 to 10 s each (about 30 s a box), the walks between
// the far boxes, the door and the exit about 30 s more.
constexpr double kBound = 300;

TEST_P(EscaperMatchTest, ALoneEscaperTakesTheKeysOpensADoorAndLeavesWithinABound) {
    Level(true);  // the level as it ships, traps and all
    engine::Random::Seed(GetParam().seed);
    Escaping e = Escaper(stage->escaperPoint->Position());
    if (GetParam().withHunter) Hunter(stage->hunterPoint->Position());
    std::vector<Phase> phases;
    Stage::model().phase.On([&phases](Phase nv, Phase) { phases.push_back(nv); });
    int ends = 0;
    Stage::On(Stage::Event::End, Stage::Action([&ends] { ++ends; }));
    Begin();

    double t = 0, keysAt = -1, doorAt = -1;
    for (; t < kBound && !stage->isEnd(); t += kDt) {
        StepFrames(1);
        if (keysAt < 0 && Stage::model().phase.Value() != Phase::GetKey) keysAt = t;
        if (doorAt < 0 && Stage::model().phase.Value() == Phase::Escape) doorAt = t;
    }
    ASSERT_TRUE(stage->isEnd()) << "after " << t << " s: phase " << engine::EnumName(Stage::model().phase.Value())
                                << ", keys " << Stage::model().gettedKey.Value() << ", AI in "
                                << engine::EnumName(Current(e)) << ", at " << ::testing::PrintToString(e.at());
    EXPECT_EQ(Stage::model().gettedKey.Value(), stage->keyNeed);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::UnlockDoor, Phase::Escape}));
    int open = 0;
    for (const Ref<EscapeDoor>& door : stage->escapeDoors) open += door->isOpen.Value() ? 1 : 0;
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(e.role->model->isExit.Value());
    EXPECT_EQ(e.role->model->status.Value(), Role::Status::Exited);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(e.ai()->isEnded());
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Exception));
    RecordProperty("keys_s", std::to_string(keysAt));
    RecordProperty("door_s", std::to_string(doorAt));
    RecordProperty("exit_s", std::to_string(t));
}

INSTANTIATE_TEST_SUITE_P(Seeds, EscaperMatchTest,
                         ::testing::Values(MatchCase{"Alone1", 1, false}, MatchCase{"Alone2", 2, false},
                                           MatchCase{"Alone3", 3, false}, MatchCase{"StandingHunter4", 4, true},
                                           MatchCase{"StandingHunter5", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvane::PlayStage::testing
