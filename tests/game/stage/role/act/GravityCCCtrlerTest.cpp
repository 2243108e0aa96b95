/*
 * Builds a role on a floor and steps frames by hand to check how gravity, jumping, falling and
 * walking move it. Standing() lets the first frame install the controllers, subscribes the journal
 * to the gravity controller's events and waits for the role to land. Tests then act through the
 * role's input or its jump controller and read the height, the pending step, the animation flags
 * and the order of the journal. gc is null until Standing() has run, so a test that uses it must
 * call that first.
 */
#include "game/stage/role/act/GravityCCCtrler.h"

#include "tests/game/stage/support/StageFixture.h"
#include "game/stage/role/act/AttakeCtrler.h"
#include "game/stage/role/act/GCCJumpCtrler.h"
#include "game/stage/role/act/GCCMoveCtrler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Role::Act::GravityCCCtrler;

class GravityCCCtrlerTest : public StageFixture {
protected:
    GravityCCCtrlerTest() { Floor(); }

    // A role standing on the floor with a skin, its gravity controller's events in the journal.
    Built Standing(Vector3 at = {0, 0, 0}) {
        Built b = BuildRole(at);
        b.role->SetSkin(MakeSkin());
        b.role->OnCreate(MakeModel());
        // The controllers are installed during the first frame, so gc can be fetched only after
        // this step.
        StepFrames(1);
        gc = b.role->Owner().GetComponent<GravityCCCtrler>();
        EXPECT_TRUE(gc);
        gc->onJumpEnd.Add(engine::Delegate<void()>([this] { journal.push_back("jumpEnd"); }));
        gc->onFallEnd.Add(engine::Delegate<void()>([this] { journal.push_back("fallEnd"); }));
        gc->onFallDown.Add(engine::Delegate<void()>([this] { journal.push_back("fallDown"); }));
        // Landing may take up to 30 frames, one second. The cap ends the loop for a role that
        // never lands, and the expectation below then reports it.
        for (int i = 0; i < 30 && gc->isFalling(); ++i) StepFrames(1);
        EXPECT_FALSE(gc->isFalling()) << "a new role drops onto the ground";
        // Drops whatever the settling raised, so that the journal holds only the events of the
        // test itself.
        journal.clear();
        return b;
    }
    float Y(const Built& b) const { return b.role->GetTransform().Position().y; }

    Ref<GravityCCCtrler> gc;
    std::vector<std::string> journal;
};

TEST_F(GravityCCCtrlerTest, TheIniterInstallsTheControllersAndRemovesItself) {
    Built b = BuildRole();
    b.role->OnCreate(MakeModel());
    EXPECT_FALSE(b.role->moveCtrler) << "before the first frame nothing is installed";
    StepFrames(1);
    Ref<GravityCCCtrler> made = b.role->Owner().GetComponent<GravityCCCtrler>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->cc, b.cc);
    EXPECT_EQ(made->gravity, 0.6f) << "the role's gravity replaces the default";
    // No frame runs between this write and the check, so the new gravity must reach the controller
    // within the call.
    b.role->model->gravity.Value(1.2f);
    EXPECT_EQ(made->gravity, 1.2f);
    EXPECT_TRUE(std::dynamic_pointer_cast<Role::Act::GCCMoveCtrler>(b.role->moveCtrler));
    EXPECT_TRUE(std::dynamic_pointer_cast<Role::Act::GCCJumpCtrler>(b.role->jumpCtrler));
    EXPECT_TRUE(std::dynamic_pointer_cast<Role::Act::AttakeCtrler>(b.role->atkCtrler));
    EXPECT_FALSE(b.role->Owner().GetComponent<Role::Act::CCCtrlerIniter>());
}

// With gravity 0.6 at 30 frames a second, each step is 0.6 / 30 = 0.02 lower than the one before.
// The rising steps are 0.15, 0.13, 0.11, 0.09, 0.07, 0.05, 0.03 and 0.01, which add up to 0.64.
// Frame 8 steps by -0.01, so frame 9 is the first to begin with a negative step.
TEST_F(GravityCCCtrlerTest, AJumpAtThirtyFramesASecondPeaksAtAbout064) {
    Built b = Standing();
    const float ground = Y(b);
    b.input->onJumpStart.Raise();
    EXPECT_NEAR(Y(b) - ground, 0.15f, 1e-4) << "the first step happens in the call";
    EXPECT_TRUE(b.role->animeState.Get(Role::AnimeState::AnyBool::IsJump));
    std::vector<float> heights{Y(b) - ground};
    int fallFrame = -1;
    for (int frame = 1; frame <= 60 && gc->isJumping(); ++frame) {
        StepFrames(1);
        heights.push_back(Y(b) - ground);
        if (fallFrame < 0 && gc->isFalling()) fallFrame = frame;
    }
    const float apex = *std::max_element(heights.begin(), heights.end());
    EXPECT_NEAR(apex, 0.64f, 0.01f);
    // heights[0] already holds the step taken inside the jump call. Frame 7 is the last rise, 0.15
    // - 0.14 = 0.01.
    for (int i = 1; i <= 7; ++i) EXPECT_NEAR(heights[i] - heights[i - 1], 0.15f - 0.02f * i, 1e-3) << i;
    EXPECT_EQ(fallFrame, 9) << "the first frame whose step starts below 0";
    // The loop stops after the first frame in which isJumping() is false, so fallEnd must have
    // come by the end of that same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"fallDown", "jumpEnd", "fallEnd"}));
    EXPECT_FALSE(b.role->animeState.Get(Role::AnimeState::AnyBool::IsJump));
    EXPECT_FALSE(b.role->animeState.Get(Role::AnimeState::AnyBool::IsFall));
    EXPECT_NEAR(Y(b), ground, 0.03f);
}

TEST_F(GravityCCCtrlerTest, ASecondJumpWhileInTheAirIsRefusedAndSetsNoFlag) {
    Built b = Standing();
    // A direct Jump() leaves IsJump unset, unlike a jump asked for through the input. The flag
    // checked at the end can therefore only come from the refused request.
    ASSERT_TRUE(b.role->jumpCtrler->Jump());
    EXPECT_FALSE(b.role->jumpCtrler->canJump());
    EXPECT_TRUE(b.role->jumpCtrler->isJumping());
    EXPECT_FALSE(b.role->jumpCtrler->Jump());
    b.input->onJumpStart.Raise();
    EXPECT_FALSE(b.role->animeState.Get(Role::AnimeState::AnyBool::IsJump));
}

TEST_F(GravityCCCtrlerTest, ALandedRoleKeepsItsSmallDownwardStep) {
    Standing();
    for (int i = 0; i < 5; ++i) {
        StepFrames(1);
        // On the ground the pending step is not 0 but one frame of gravity, 0.6 / 30 = 0.02
        // downward, and it must not grow from frame to frame.
        EXPECT_NEAR(gc->pending().y, -0.6f / 30, 1e-5);
        EXPECT_TRUE(gc->canJump());
    }
}

TEST_F(GravityCCCtrlerTest, OffALedgeTheRoleKeepsItsStepForFourFramesAndFallsInTheFifth) {
    Ref<engine::SceneObject> ledge = Floor({0, 0, 0}, {2, 1, 2}, 3);  // a platform 3 m up
    Built b = Standing({0, 3.2f, 0});
    ASSERT_NEAR(Y(b), 3, 0.05f);
    b.role->GetTransform().Position({5, Y(b), 0});  // past the edge
    StepFrames(1);                                  // the move that finds no ground
    std::vector<float> ys{Y(b)};
    int fell = -1;
    for (int frame = 1; frame <= 6 && fell < 0; ++frame) {
        StepFrames(1);
        ys.push_back(Y(b));
        if (!journal.empty()) fell = frame;
    }
    EXPECT_EQ(fell, 5);
    // ys[0] is the height after the frame that found no ground. Frames 1 to 4 each sink by 0.02,
    // and frame 5 is left out because the fall begins there.
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(ys[i - 1] - ys[i], 0.02f, 1e-4) << "the last step, frame " << i;
    EXPECT_EQ(journal, (std::vector<std::string>{"fallDown"}));
    EXPECT_TRUE(b.role->animeState.Get(Role::AnimeState::AnyBool::IsFall));
    EXPECT_TRUE(b.role->anr->IsInState(0, "AnyState")) << "a fall not from a jump plays AnyState";
}

TEST_F(GravityCCCtrlerTest, MovingStepsBySpeedAndFrameTimeAndReleasingStopsAtOnce) {
    Built b = Standing();
    const Vector3 start = b.role->GetTransform().Position();
    b.input->OnMoveStart();
    // One move event serves all 30 frames, since the horizontal step stays pending until another
    // event replaces it. Thirty frames are one second, so the role covers 4 units, about 0.133 a
    // frame.
    b.input->OnMove(1, 0, static_cast<float>(kDt));
    StepFrames(30);
    EXPECT_NEAR(b.role->GetTransform().Position().x - start.x, 4, 0.05f) << "4 units a second";
    EXPECT_NEAR(b.role->body->Forward().x, 1, 1e-4);
    b.input->OnMove(0, 0, static_cast<float>(kDt));
    EXPECT_NEAR(b.role->body->Forward().x, 1, 1e-4) << "no direction keeps the facing";
    // Leaves a step along z pending, so that the stop has something to clear.
    b.input->OnMove(0, 1, static_cast<float>(kDt));
    b.input->OnMoveEnd();
    const float x = b.role->GetTransform().Position().x;
    StepFrames(5);
    EXPECT_NEAR(b.role->GetTransform().Position().x, x, 1e-4);
    EXPECT_EQ(gc->pending().x, 0);
    EXPECT_EQ(gc->pending().z, 0);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
