// The escaper AI as the answerer of key boxes' unlock challenges: installed on its role for the life of the AI,
// answering with a random result 3 to 10 s after the last challenge, dropped on cancel and at the AI's end.
#include "tests/game/stage/ai/escaper/EscaperFixture.h"
#include "game/stage/ai/escaper/Phase_GetKey.h"

#include <gtest/gtest.h>

#include <set>

namespace Orvane::PlayStage::testing {
namespace {

using State = Role::AI::FSM::State;
using Role::AI::Escaper::States::Phase_GetKey;

class EscaperUnlockTest : public EscaperFixture {
protected:
    void SetUp() override {
        Level();
        e = Escaper({0, 0, -15});
        Begin();
        e.role->model->enableMove.Value(false);  // nothing of the walks matters here
        getKey = StateOf<Phase_GetKey>(e);
        ASSERT_TRUE(getKey);
    }

    // A challenge whose answers are noted with the time they came, counted from the challenge.
    struct Asked {
        std::vector<UnlockRsl> answers;
        std::vector<double> at;
    };
    void Ask(Asked& asked) {
        const double from = clockNow;
        asked.answers.clear();
        getKey->OnUnlock(
            [this, &asked, from](UnlockRsl rsl) {
                asked.answers.push_back(rsl);
                asked.at.push_back(clockNow - from);
            },
            1);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            StepFrames(1);
            clockNow += kDt;
        }
    }

    Escaping e;
    Phase_GetKey* getKey = nullptr;
    double clockNow = 0;
};

TEST_F(EscaperUnlockTest, TheKeyPhaseIsTheRolesAnswererForTheLifeOfTheAi) {
    EXPECT_EQ(e.role->unlockCtrler, static_cast<IUnlockCtrler*>(getKey));
    ASSERT_TRUE(e.ai()->fsm->ChangeState(State::All_RandomMove));
    EXPECT_EQ(e.role->unlockCtrler, static_cast<IUnlockCtrler*>(getKey)) << "also while another state runs";
    e.ai()->OnEnd();
    EXPECT_EQ(e.role->unlockCtrler, nullptr);
}

TEST_F(EscaperUnlockTest, EachChallengeIsAnsweredOnceThreeToTenSecondsLaterWithAnyOfTheThreeResults) {
    std::set<UnlockRsl> results;
    std::set<int> tenths;
    for (int i = 0; i < 24; ++i) {
        Asked asked;
        Ask(asked);
        for (int frame = 0; frame < 310 && asked.answers.empty(); ++frame) Run(kDt / 2);
        Run(0.5);
        ASSERT_EQ(asked.answers.size(), 1u) << "challenge " << i;
        EXPECT_GE(asked.at[0], 3 - kDt);
        EXPECT_LE(asked.at[0], 10 + kDt);
        EXPECT_EQ(getKey->unlockTimer, -1);
        results.insert(asked.answers[0]);
        tenths.insert(static_cast<int>(asked.at[0] * 10));
    }
    EXPECT_EQ(results.size(), 3u);
    EXPECT_GT(tenths.size(), 12u) << "the delay is drawn at every challenge";
}

TEST_F(EscaperUnlockTest, ANewChallengeReplacesThePendingOneAndIsAnsweredCountedFromItself) {
    Asked first, second;
    Ask(first);
    Run(2.9);
    const double secondFrom = clockNow;
    Ask(second);
    Run(10.5);
    EXPECT_TRUE(first.answers.empty());
    ASSERT_EQ(second.answers.size(), 1u);
    EXPECT_GE(second.at[0], 3 - kDt) << "counted from the second challenge at " << secondFrom;
}

TEST_F(EscaperUnlockTest, ACancelDropsThePendingAnswer) {
    Asked asked;
    Ask(asked);
    Run(1);
    getKey->OnUnlockCancel();
    EXPECT_EQ(getKey->unlockTimer, -1);
    Run(10);
    EXPECT_TRUE(asked.answers.empty());
}

// Fleeing or wandering off does not drop it: the box takes it if it still waits.
TEST_F(EscaperUnlockTest, APendingAnswerOutlivesTheKeyPhaseEnding) {
    Asked asked;
    Ask(asked);
    ASSERT_TRUE(e.ai()->fsm->ChangeState(State::All_RandomMove));
    Run(10.2);
    EXPECT_EQ(asked.answers.size(), 1u);
}

TEST_F(EscaperUnlockTest, TheAisEndDropsThePendingAnswer) {
    Asked asked;
    Ask(asked);
    Run(1);
    e.ai()->OnEnd();
    Run(10);
    EXPECT_TRUE(asked.answers.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

// A box read by the escaper alone, answered only by its AI, gives up its key.
TEST_F(EscaperUnlockTest, ABoxReadByTheEscaperFinishesOnItsOwnAnswers) {
    e.role->model->enableMove.Value(true);
    const Ref<KeyBox> box = getKey->keyBox;
    ASSERT_TRUE(box);
    ASSERT_TRUE(RunUntil([&] { return box->isFinish.Value(); }, 120));
    EXPECT_EQ(Stage::model().gettedKey.Value(), 1);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
