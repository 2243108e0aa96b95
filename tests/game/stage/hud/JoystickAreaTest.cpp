/*
 * Feeds pointer input to the HUD's joystick and checks both what it reports and how its ring, knob
 * and arrow look. The fixture builds the joystick in code on a camera canvas and records its move,
 * start and end events. The joystick measures its ring only after some frames, so a test steps two
 * frames before it expects a response; events are queued and take effect at ProcessInput. Outputs
 * are checked as offsets from the press in units of the ring's radius, and the knob in local
 * units.
 */
#include "game/stage/hud/JoystickArea.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using engine::testing::NearPixel;
using engine::testing::NearVec2;
using engine::testing::NearVec3;

// The HUD's joystick as laid out at 1334 x 750: the touch area 620 x 560 in the bottom-left corner, the ring 240
// at rest at (200, 190) with its knob 100 and the arrow, on a camera canvas seen by an orthographic UI camera of
// half-height 5 (so 120 pixels are 1.6 world units).
class JoystickAreaTest : public engine::testing::UiFixture {
protected:
    JoystickAreaTest() {
        Ref<engine::SceneObject> cameraObject = engine::SceneObject::Create("UICamera");
        camera = cameraObject->AddComponent<engine::testing::TestCamera>();
        engine::Canvas& canvas = MakeCanvas("HUD", 0, engine::RenderMode::ScreenSpaceCamera, camera.Get());
        MakeEventSystem();
        engine::RectTransform& area =
            MakeRect("JoystickArea", canvas.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {620, 560});
        // With anchors, position and pivot all zero, the area's corner is the canvas's corner, so
        // offsets inside the area are also screen pixels.
        area.Pivot({0, 0});
        // The area stays inactive while the joystick is added and wired, so that it becomes active
        // below with its references and listeners already in place.
        area.Owner().SetActive(false);
        area.Owner().AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);  // the touch target
        engine::Image& ring = MakeImage("bg", area, {}, {240, 240});
        auto& ringRect = static_cast<engine::RectTransform&>(ring.GetTransform());
        // Anchored to the area's bottom-left corner, so (200, 190) counts from there and is the
        // pixel the tests expect the ring at.
        ringRect.Place({0, 0}, {0, 0}, {200, 190}, {240, 240});
        engine::Image& knob = MakeImage("joy", ring.GetTransform(), {}, {100, 100});
        engine::RectTransform& arrow = MakeRect("dir", ring.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {240, 40});
        arrow.Owner().SetActive(false);
        joystick = area.Owner().AddComponent<JoystickArea>();
        joystick->bg = Ref<engine::Image>(ring);
        joystick->joy = Ref<engine::Image>(knob);
        joystick->dir = Ref<engine::RectTransform>(arrow);
        joystick->uiCarema = Ref<engine::Component>(*camera);
        joystick->onMove.Add([this](Vector2 v) { moves.push_back(v); });
        joystick->onMoveStart.Add([this] { ++starts; });
        joystick->onMoveEnd.Add([this] { ++ends; });
        area.Owner().SetActive(true);
        // Lays the canvas out now, so positions read before the first frame are already right.
        engine::Canvas::ForceUpdateCanvases();
    }

    engine::EventSystem& Events() { return *engine::EventSystem::Current(); }
    // Goes from world position to pixels through the UI camera, so a ring placed in world space
    // can be compared with a pointer position.
    Vector2 ScreenOf(const engine::Component& c) const {
        return engine::RectTransformUtility::WorldToScreenPoint(camera.Get(), c.GetTransform().Position());
    }

    Ref<engine::testing::TestCamera> camera;
    Ref<JoystickArea> joystick;
    // The outputs in the order they were reported; tests clear it to look at one gesture alone.
    std::vector<Vector2> moves;
    int starts = 0, ends = 0;
};

TEST_F(JoystickAreaTest, TheSetUpMeasuresTheRingAFrameAfterTheStart) {
    EXPECT_FALSE(joystick->isSetUp());
    StepFrames(2);
    ASSERT_TRUE(joystick->isSetUp());
    // Half of the ring's 240 pixels.
    EXPECT_FLOAT_EQ(joystick->r, 120);
    // The camera shows 10 world units over 750 pixels, so 120 pixels are 1.6 units, and 120 / 1.6
    // = 75.
    EXPECT_NEAR(joystick->scr2Wor, 75, 1e-3f);  // 120 pixels over 1.6 world units
    EXPECT_THAT(ScreenOf(*joystick->bg), NearPixel({200, 190}));
}

TEST_F(JoystickAreaTest, InputBeforeTheSetUpIsIgnoredAndItsReleaseToo) {
    Events().Drag({300, 300}, {400, 300});
    EXPECT_TRUE(moves.empty());
    // Neither count can be negative, so a sum of zero means neither event came.
    EXPECT_EQ(starts + ends, 0);
    EXPECT_THAT(ScreenOf(*joystick->bg), NearPixel({200, 190})) << "the ring did not move";
    // A press before the set-up, released after it, ends nothing.
    Events().PointerDown({300, 300});
    Events().ProcessInput();
    // The set-up finishes while the finger is still down, so the move and release that follow
    // reach a joystick that is ready but never accepted the press.
    StepFrames(2);
    ASSERT_TRUE(joystick->isSetUp());
    Events().PointerMove({350, 300});
    Events().PointerUp({350, 300});
    Events().ProcessInput();
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(JoystickAreaTest, TheOutputHasNoDeadZoneAndIsClippedAtTheRing) {
    StepFrames(2);
    struct Case {
        Vector2 delta;
        Vector2 output;
    };
    // The output is the offset divided by the radius of 120, cut to length 1. So (-36, 48) gives
    // (-0.3, 0.4), while (300, 400) is 500 long and gives only its direction, (0.6, 0.8).
    const Case cases[] = {
        {{1, 0}, {1.0f / 120, 0}},                                                // the first pixel counts
        {{60, 0}, {0.5f, 0}},       {{0, -90}, {0, -0.75f}}, {{0, 120}, {0, 1}},  // full deflection at r
        {{300, 400}, {0.6f, 0.8f}},                                               // beyond it, length 1
        {{-36, 48}, {-0.3f, 0.4f}},
    };
    // Away from the ring's rest at (200, 190): offsets count from the press, not from where the
    // ring rested.
    const Vector2 press{300, 280};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.delta));
        moves.clear();
        Events().PointerDown(press);
        Events().PointerMove(press + c.delta);
        Events().ProcessInput();
        // Press and move are handled together and give one output, so the press reports none of
        // its own.
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_THAT(moves.back(), NearVec2(c.output));
        // The knob follows the clipped output: for (60, 0) it sits at 0.5 * 75 = 37.5, and for
        // (300, 400) at (45, 60), still inside the ring.
        EXPECT_THAT(joystick->joy->GetTransform().LocalPosition(),
                    NearVec3({c.output.x * joystick->scr2Wor, c.output.y * joystick->scr2Wor, 0}));
        // SignedAngle runs from -180 to 180 but Euler angles from 0 to 360, so the expected angle
        // is wrapped: straight down is -90, which becomes 270, and straight right stays 0.
        EXPECT_NEAR(joystick->dir->EulerAngles().z,
                    std::fmod(engine::Vector2::SignedAngle({1, 0}, c.output) + 360.0f, 360.0f), 0.05f);
        // Ends the gesture, so the next case starts with a fresh press.
        Events().PointerUp(press + c.delta);
        Events().ProcessInput();
    }
}

TEST_F(JoystickAreaTest, APressMovesTheRingUnderTheFingerAndTheReleaseResetsEverything) {
    StepFrames(2);
    // Read before any press, as the position the release has to bring the ring back to.
    const Vector3 rest = joystick->bg->GetTransform().Position();
    Events().PointerDown({400, 300});
    Events().ProcessInput();
    EXPECT_EQ(starts, 1);
    EXPECT_THAT(ScreenOf(*joystick->bg), NearPixel({400, 300}));
    EXPECT_EQ(joystick->bg->color, engine::Color::white);
    EXPECT_EQ(joystick->joy->color, engine::Color::white);
    EXPECT_TRUE(joystick->dir->Owner().ActiveSelf());
    // 200 pixels up is beyond the radius of 120, so the output is (0, 1) and the knob stops at the
    // limit.
    Events().PointerMove({400, 500});
    Events().ProcessInput();
    EXPECT_THAT(joystick->joy->GetTransform().LocalPosition(), NearVec3({0, joystick->scr2Wor, 0}))
        << "the knob stops scr2Wor from the centre";
    Events().PointerUp({400, 500});
    Events().ProcessInput();
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(joystick->bg->GetTransform().Position(), NearVec3(rest));
    EXPECT_THAT(joystick->joy->GetTransform().LocalPosition(), NearVec3({0, 0, 0}));
    EXPECT_FALSE(joystick->dir->Owner().ActiveSelf());
    EXPECT_EQ(joystick->bg->color, JoystickArea::harfAlpha);
    EXPECT_EQ(joystick->joy->color, JoystickArea::harfAlpha);
    // A drag back to the press point gives (0, 0).
    moves.clear();
    // Start and end are the same point, so reporting nothing and reporting zero are both accepted.
    Events().Drag({300, 300}, {300, 300}, 1);
    EXPECT_TRUE(moves.empty() || moves.back() == Vector2(0, 0));
}

TEST_F(JoystickAreaTest, ARingThatSpansNothingLeavesInputIgnoredWithAnError) {
    // Done before the first frame, so the measurement finds a ring of radius zero, by which no
    // offset could be divided.
    static_cast<engine::RectTransform&>(joystick->bg->GetTransform()).SizeDelta({0, 0});
    StepFrames(2);
    EXPECT_FALSE(joystick->isSetUp());
    // Exactly one error over the two frames, so the failure is not logged again on each frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    Events().Drag({300, 300}, {400, 300});
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(starts, 0);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
