/*
 * Drives a role with key events sent to the engine's input and checks its movement, jumps and
 * shots, along with the controller's inspection fields. The fixture resets the input, builds the
 * floor and the role, and keeps the controller under its own type for the tests. A test presses
 * keys with Hold(), steps frames so that the controller reads them, and then looks at the role.
 * The key state belongs to the engine's input and not to the fixture, so it is reset before and
 * after each test.
 */
#include "game/stage/role/input/KeyInputCtrler.h"

#include "tests/game/stage/support/StageFixture.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using Role::Act::KeyInputCtrler;

// A role played at the keyboard, the keys fed through the engine's input as the window feeds them.
class KeyInputCtrlerTest : public StageFixture {
protected:
    KeyInputCtrlerTest() {
        Input::Reset();
        Floor();
        b = MakeRole<KeyInputCtrler>();
        keys = RefCast<KeyInputCtrler>(b.input);
    }
    ~KeyInputCtrlerTest() override { Input::Reset(); }

    // A key stays down until an event with down = false arrives, so a test that goes on without it
    // must release it.
    static void Hold(std::initializer_list<KeyCode> held, bool down = true) {
        for (KeyCode k : held) Input::KeyEvent(k, down);
    }
    Vector3 At() const { return b.role->GetTransform().Position(); }

    Built b;
    Ref<KeyInputCtrler> keys;
};

TEST_F(KeyInputCtrlerTest, ArrowsAndWasdMoveTheRoleAndADiagonalIsFaster) {
    struct Case {
        std::initializer_list<KeyCode> held;
        float dx, dz;  // direction signs
    };
    const Case cases[] = {
        {{KeyCode::D}, 1, 0},          {{KeyCode::LeftArrow}, -1, 0},    {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow}, 0, -1}, {{KeyCode::W, KeyCode::D}, 1, 1},
    };
    // Filled by the straight cases, so at least one of them must come before the diagonal, which
    // divides by it.
    float straight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.dx) + "," + ::testing::PrintToString(c.dz));
        const Vector3 from = At();
        Hold(c.held);
        StepFrames(30);
        EXPECT_TRUE(keys->isMoving());
        const Vector3 d = At() - from;
        // Projects the movement onto the expected direction. For LeftArrow this is -d.x, which is
        // positive only if the role went west.
        EXPECT_GT(d.x * c.dx + d.z * c.dz, 0.5f);
        if (c.dx == 0) EXPECT_NEAR(d.x, 0, 1e-3f);
        if (c.dz == 0) EXPECT_NEAR(d.z, 0, 1e-3f);
        const float length = Vector2(d.x, d.z).magnitude();
        // Each axis follows the same course alone or together with the other, so a diagonal covers
        // the square root of 2 times the straight distance.
        if (c.dx != 0 && c.dz != 0)
            EXPECT_NEAR(length / straight, 1.41421f, 0.02f) << "the axes are not normalised";
        else
            straight = length;
        Hold(c.held, false);
        StepFrames(15);  // the axes fall back to 0 within a third of a second
        EXPECT_FALSE(keys->isMoving());
        const Vector3 stopped = At();
        StepFrames(5);
        EXPECT_NEAR((At() - stopped).magnitude(), 0, 1e-3f);
    }
}

TEST_F(KeyInputCtrlerTest, AHeldSpaceAsksForAJumpEveryFrameAndOnlyTheFirstIsTaken) {
    int asks = 0;
    Role::Act::InputAction ask = [&asks] { ++asks; };
    keys->ListenJumpStart(true, ask);
    Hold({KeyCode::Space});
    StepFrames(1);
    EXPECT_TRUE(b.role->jumpCtrler->isJumping());
    EXPECT_TRUE(keys->jump);
    EXPECT_TRUE(keys->isJumping);
    StepFrames(4);
    // One frame and then four more make five requests. The input keeps asking while the role is in
    // the air, and it is the jump controller that refuses.
    EXPECT_EQ(asks, 5);
    EXPECT_FALSE(keys->isGrounded);
    Hold({KeyCode::Space}, false);
    StepFrames(1);
    EXPECT_FALSE(keys->jump);
}

TEST_F(KeyInputCtrlerTest, AHeldJOrControlFiresEveryFrameWithAZeroDirection) {
    for (KeyCode fire : {KeyCode::J, KeyCode::LeftControl}) {
        std::vector<std::pair<float, float>> shots;
        Role::Act::AttakeInputHandler shot = [&shots](float x, float z) { shots.emplace_back(x, z); };
        keys->ListenAttake(true, shot);
        Hold({fire});
        StepFrames(3);
        Hold({fire}, false);
        StepFrames(2);
        // shot refers to a vector that ends with this pass, so it must leave the list first. It
        // has a name because a wrapped lambda is removed only by the delegate that was added.
        keys->ListenAttake(false, shot);
        // Three frames with the key down give three shots, and the two frames after the release
        // add none.
        EXPECT_EQ(shots, (std::vector<std::pair<float, float>>(3, {0, 0})));
    }
}

TEST_F(KeyInputCtrlerTest, ReopeningTheMoveGateWithAKeyHeldMovesTheRoleAgainAtOnce) {
    Hold({KeyCode::D});
    StepFrames(10);
    b.role->model->enableMove.Value(false);
    // Gives the closed gate one frame to take effect before the resting position is read.
    StepFrames(1);
    const Vector3 held = At();
    StepFrames(5);
    EXPECT_NEAR(At().x, held.x, 1e-3f) << "the closed gate stops the role";
    EXPECT_TRUE(keys->isMoving()) << "the key is still down";
    // No key event is sent here; the D that is still held must be enough to start the role again.
    b.role->model->enableMove.Value(true);
    StepFrames(2);
    EXPECT_GT(At().x, held.x + 0.05f);
}

TEST_F(KeyInputCtrlerTest, TheInspectionFieldsMirrorTheLastFrame) {
    EXPECT_TRUE(keys->isGrounded);
    Hold({KeyCode::A, KeyCode::W});
    StepFrames(30);
    // The comparison is exact, because 30 frames are enough for the axes to reach their end
    // values.
    EXPECT_EQ(keys->axHrz, -1);
    EXPECT_EQ(keys->axVtc, 1);
    EXPECT_FALSE(keys->fire1);
    EXPECT_FALSE(keys->isJumping);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
