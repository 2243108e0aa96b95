/*
 * Drives the unlock dial frame by frame and checks its aim, its scoring by angle, its pointer
 * speed and how an attempt ends. An attempt opens with OnUnlock, which takes a callback and a
 * reader count, and closes with a tap that calls the callback or with a cancel that does not. The
 * fixture gathers the answers in one vector, so a test that runs several attempts and compares the
 * whole vector must clear it between them. Pointer angles are compared after folding into 0 to
 * 360, because the pointer turns clockwise and its raw angle falls.
 */
#include "game/stage/hud/UnlockPanel.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvane::PlayStage::UI::testing {
namespace {

using engine::Ref;

class UnlockPanelTest : public engine::testing::UiFixture {
protected:
    static constexpr double kDt = 0.02;

    // The panel as the HUD has it: a dial that takes the tap, the target mark and the pointer, hidden between
    // attempts.
    UnlockPanelTest() : canvas(MakeCanvas("HUD")) {
        MakeEventSystem();
        engine::Image& dial = MakeImage("UnlockPanel", canvas.GetTransform(), {150, 0}, {320, 320});
        Ref<engine::SceneObject> go(dial.Owner());
        // Switched off before the panel is added, so the dial begins hidden and it is OnUnlock
        // that shows it.
        go->SetActive(false);
        panel = go->AddComponent<UnlockPanel>();
        panel->target = Ref<engine::Transform>(MakeRect("Target", dial.GetTransform()));
        panel->pointer = Ref<engine::Transform>(MakeRect("Pointer", dial.GetTransform()));
    }

    // Starts an attempt that records its answers.
    void Start(int count) {
        panel->OnUnlock([this](UnlockRsl rsl) { answers.push_back(rsl); }, count);
    }
    void Tap() { engine::EventSystem::Current()->TapObject("UnlockPanel"); }
    // fmod keeps the sign of its first argument, so an angle of -30 stays -30 there and the added
    // turn makes it 330.
    float PointerAngle() const {
        float a = std::fmod(panel->pointer->EulerAngles().z, 360.0f);
        return a < 0 ? a + 360.0f : a;
    }
    bool Shown() const { return panel->Owner().ActiveSelf(); }

    engine::Canvas& canvas;
    Ref<UnlockPanel> panel;
    std::vector<UnlockRsl> answers;
};

TEST_F(UnlockPanelTest, EachAttemptAimsAtANewTargetBetween180And270Degrees) {
    for (int i = 0; i < 20; ++i) {
        Start(1);
        EXPECT_TRUE(Shown());
        EXPECT_GE(panel->z, 180.0f);
        EXPECT_LE(panel->z, 270.0f);
        EXPECT_NEAR(panel->target->LocalEulerAngles().z, panel->z, 1e-3);
        // Hides the panel again, so that the Shown check of the next pass proves that OnUnlock
        // itself brought it up.
        panel->OnUnlockCancel();
    }
}

TEST_F(UnlockPanelTest, ATapAnswersWithHowFarThePointerStoppedFromTheTarget) {
    struct Case {
        float miss;  // degrees of the pointer from the target, either side
        UnlockRsl rsl;
    };
    for (const Case& c : {Case{0, UnlockRsl::Good}, Case{3, UnlockRsl::Good}, Case{-4, UnlockRsl::Good},
                          Case{7, UnlockRsl::Normal}, Case{-12, UnlockRsl::Normal}, Case{16, UnlockRsl::Bad},
                          Case{-40, UnlockRsl::Bad}, Case{90, UnlockRsl::Bad}}) {
        SCOPED_TRACE(c.miss);
        answers.clear();
        Start(1);
        StepFrames(3, kDt);
        // Set after the frames have run, with no frame between here and the tap, so the pointer
        // cannot turn on and the miss is exactly the case's: -40 puts it at 180 against a target
        // at 220.
        panel->z = 220;
        panel->pointer->EulerAngles({0, 0, 220 + c.miss});
        Tap();
        // Comparing the whole vector also proves that the tap gave a single answer.
        EXPECT_EQ(answers, std::vector<UnlockRsl>{c.rsl});
        EXPECT_FALSE(Shown());
        const float stopped = PointerAngle();
        StepFrames(3, kDt);
        EXPECT_NEAR(PointerAngle(), stopped, 1e-3) << "the pointer stays where the tap stopped it";
    }
}

// Score is called directly with no attempt running, so the limits are tested without pointer
// movement. With limits of 5 and 15, 4.99 is Good, 5 is already Normal and 15 is already Bad.
TEST_F(UnlockPanelTest, AMissCountsOnlyStrictlyBelowEachAngle) {
    struct Case {
        std::uint32_t good, normal;
        float miss;
        UnlockRsl rsl;
    };
    for (const Case& c :
         {Case{5, 15, 4.99f, UnlockRsl::Good}, Case{5, 15, 5, UnlockRsl::Normal},
          Case{5, 15, 14.99f, UnlockRsl::Normal}, Case{5, 15, 15, UnlockRsl::Bad}, Case{10, 30, 10, UnlockRsl::Normal},
          Case{10, 30, 29, UnlockRsl::Normal}, Case{10, 30, 30, UnlockRsl::Bad}}) {
        SCOPED_TRACE(::testing::Message() << c.good << " / " << c.normal << ", miss " << c.miss);
        panel->goodAngle = c.good;
        panel->normalAngle = c.normal;
        EXPECT_EQ(panel->Score(c.miss), c.rsl);
    }
}

TEST_F(UnlockPanelTest, ThePointerTurnsOnceIn1Point2Less0Point1ForEachReader) {
    struct Case {
        int count;
        double seconds;
    };
    // One reader gives 1.2 - 0.1 = 1.1 seconds. Thirty would give 1.2 - 3.0, below zero, so the
    // last case pins the floor of 0.1 seconds.
    for (const Case& c : {Case{1, 1.1}, Case{2, 1.0}, Case{3, 0.9}, Case{4, 0.8}, Case{30, 0.1}}) {
        SCOPED_TRACE(c.count);
        Start(c.count);
        StepFrames(2, kDt);
        const float a0 = PointerAngle();
        const double t0 = engine::Time::Now();
        // The measured stretch must stay under one full turn, or the wrap below would lose a turn.
        // At the fastest case, 0.04 seconds of a 0.1 second turn is 144 degrees.
        StepFrames(2, kDt);
        float turned = a0 - PointerAngle();  // clockwise: the angle falls
        // A pointer that passes zero, say from 10 to 350, gives -340 here, which is a turn of 20.
        if (turned < 0) turned += 360;
        const double dt = engine::Time::Now() - t0;
        EXPECT_NEAR(360.0 * dt / turned, c.seconds, c.seconds * 0.02) << "seconds a turn";
        panel->OnUnlockCancel();
    }
}

TEST_F(UnlockPanelTest, ACancelGivesNoAnswerAndStopsThePointer) {
    Start(2);
    StepFrames(5, kDt);
    panel->OnUnlockCancel();
    EXPECT_FALSE(Shown());
    const float stopped = PointerAngle();
    StepFrames(5, kDt);
    EXPECT_NEAR(PointerAngle(), stopped, 1e-3);
    engine::PointerEventData data;
    // Calls the handler itself instead of going through the event system, so the tap reaches the
    // panel even though it is hidden.
    panel->OnPointerDown(data);  // a tap that comes after the cancel
    EXPECT_TRUE(answers.empty());
}

TEST_F(UnlockPanelTest, AnAttemptIsAnsweredOnceAndTheNextStartsWhereThePointerStopped) {
    Start(1);
    StepFrames(7, kDt);
    Tap();
    const float stopped = PointerAngle();
    engine::PointerEventData data;
    panel->OnPointerDown(data);
    EXPECT_EQ(answers.size(), 1u) << "one answer an attempt";
    Start(1);
    EXPECT_NEAR(PointerAngle(), stopped, 1e-3);
    // Two frames of 0.02 seconds at 1.1 seconds a turn come to about 13 degrees, well inside the
    // bounds of 0.1 and 30 below.
    StepFrames(2, kDt);
    float turned = stopped - PointerAngle();
    if (turned < 0) turned += 360;
    EXPECT_GT(turned, 0.1f);
    EXPECT_LT(turned, 30.0f) << "a short way on from where it stopped";
}

}  // namespace
}  // namespace Orvane::PlayStage::UI::testing
