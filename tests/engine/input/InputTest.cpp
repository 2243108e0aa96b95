/*
 * Drives Input with synthetic key and mouse events and checks what its queries report before and
 * after frames are stepped. An event changes the held state at once, while the down and up edges
 * appear only in the next frame, so the tests send events first, then call StepFrames, then query.
 * Input is static state shared by the tests, which is why the fixture resets it around each one.
 */
#include "engine/input/Input.h"

#include "tests/support/EngineFixture.h"
#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

class InputTest : public EngineFixture {
protected:
    InputTest() { Input::Reset(); }
    // Runs before the base fixture's destructor, so the reset happens while that fixture is still
    // whole.
    ~InputTest() override { Input::Reset(); }
};

TEST_F(InputTest, PressAndReleaseShowForExactlyTheNextFrame) {
    StepFrames(1);
    Input::KeyEvent(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "not before the frame it counts for";
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Input::KeyEvent(KeyCode::Space, true);  // a repeat of the held key
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::KeyEvent(KeyCode::Space, false);
    StepFrames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, RawAxesComeFromArrowsAndWasd) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel to 0 even when one is a letter and the other an arrow, and two keys for
    // the same direction still give -1, not -2.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A, KeyCode::RightArrow}, 0, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow, KeyCode::D}, 1, -1},
        {{KeyCode::S, KeyCode::DownArrow}, 0, -1},
    };
    for (const Case& c : cases) {
        // Releases the keys of the previous case, which would otherwise add to this one. No frame
        // is stepped because raw axes read the held keys directly.
        Input::Reset();
        for (KeyCode k : c.held) Input::KeyEvent(k, true);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    }
}

TEST_F(InputTest, SmoothedAxisRisesAtThreeUnitsASecondAndTurnsFromRest) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    Input::KeyEvent(KeyCode::RightArrow, true);
    // Ten frames of 0.01 s at 3 units a second give 0.3.
    StepFrames(10, 0.01);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
    // Another second would add 3, so the axis must stop at exactly 1.
    StepFrames(100, 0.01);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::KeyEvent(KeyCode::RightArrow, false);
    Input::KeyEvent(KeyCode::LeftArrow, true);
    // Both key events arrive before this step, so the axis turns straight from 1. Without the snap
    // to 0 it would only have fallen to 0.7.
    StepFrames(10, 0.01);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4f) << "snapped to 0, then down";
}

TEST_F(InputTest, FireOneIsJOrEitherControlAndJumpIsSpace) {
    struct Case {
        KeyCode key;
        bool fire1, jump;
    };
    const Case cases[] = {
        {KeyCode::J, true, false},     {KeyCode::LeftControl, true, false}, {KeyCode::RightControl, true, false},
        {KeyCode::Space, false, true}, {KeyCode::Mouse0, false, false},     {KeyCode::K, false, false}};
    for (const Case& c : cases) {
        // Adds the key's number to failure messages, as the checks themselves do not show which
        // case is running.
        SCOPED_TRACE(static_cast<int>(c.key));
        Input::Reset();
        StepFrames(1);
        Input::KeyEvent(c.key, true);
        StepFrames(1);
        EXPECT_EQ(Input::GetButton("Fire1"), c.fire1);
        EXPECT_EQ(Input::GetButtonDown("Fire1"), c.fire1);
        EXPECT_EQ(Input::GetButton("Jump"), c.jump);
        Input::KeyEvent(c.key, false);
        StepFrames(1);
        // Keys not bound to Fire1 must give no release edge either, so the same expected value
        // serves here.
        EXPECT_EQ(Input::GetButtonUp("Fire1"), c.fire1);
        EXPECT_FALSE(Input::GetButton("Fire1"));
    }
}

TEST_F(InputTest, UnknownAxesAndButtonsNameThemselves) {
    try {
        Input::GetAxis("Mouse X");
        // Reached only when GetAxis did not throw; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const InvalidArgument& e) {
        EXPECT_NE(std::string(e.what()).find("[Mouse X]"), std::string::npos);
    }
    EXPECT_THROW(Input::GetButton("Fire2"), InvalidArgument);
    EXPECT_THROW(Input::GetMouseButton(3), InvalidArgument);
    // A known button that is not pressed answers false instead of throwing.
    EXPECT_TRUE(Input::GetButton("Fire1") == false);
}

// Stores each callback as text in one list, so a single comparison checks the order, positions and
// button numbers together.
struct RecordingListener : PointerListener {
    std::vector<std::string> calls;
    void PointerDown(Vector2 p, int b) override { calls.push_back(fmt::format("down {} {} {}", p.x, p.y, b)); }
    void PointerMove(Vector2 p) override { calls.push_back(fmt::format("move {} {}", p.x, p.y)); }
    void PointerUp(Vector2 p, int b) override { calls.push_back(fmt::format("up {} {} {}", p.x, p.y, b)); }
};

TEST_F(InputTest, MouseActsAsOnePointerAndAsButtons) {
    RecordingListener listener;
    Input::Listener(&listener);
    Input::MouseDown({10, 20}, 0);
    Input::MouseMove({15, 25});
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    // The position is that of the latest event, while the recorded press below keeps its own (10,
    // 20).
    EXPECT_EQ(Input::MousePosition(), Vector2(15, 25));
    Input::MouseUp({16, 26}, 0);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"down 10 20 0", "move 15 25", "up 16 26 0"}));
}

}  // namespace
}  // namespace engine::testing
