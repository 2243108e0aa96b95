/*
 * Checks the touch controls of a player's role: which buttons each side sees, what the joystick
 * and the buttons do, and how a keyboard works beside them. Player() creates the controls and the
 * role, connects them with SetIc() and waits until the role can jump; the tests then tap, drag or
 * press keys and read the role and the buttons. ic, b and ui are empty until Player() or the test
 * itself fills them. A derived fixture adds a keyboard that feeds the same touch controller, and
 * it records the start and stop events that the two devices cause together.
 */
#include "game/stage/role/input/UIInputCtrler.h"

#include "tests/game/stage/support/ControlsFixture.h"
#include "game/stage/card/Gun.h"
#include "game/stage/role/BulletCtrler.h"
#include "game/stage/role/input/KeyInputCtrler.h"
#include "engine/input/Input.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using engine::Vector2;
using Role::Act::UIInputCtrler;

class UIInputCtrlerTest : public ControlsFixture {
protected:
    UIInputCtrlerTest() { Floor(); }

    // The player's role of a side, bound to a fresh control set as its set-up binds it, standing after its first
    // frames; the joystick is set up.
    Ref<UIInputCtrler> Player(Lineup side, bool withKeys = false) {
        ic = MakeControls();
        b = BuildRole<UIInputCtrler>();
        if (withKeys) {  // the player's template carries a keyboard beside its touch controls
            keys = b.role->Owner().AddComponent<Role::Act::KeyInputCtrler>();
            // The keyboard is added after BuildRole() has returned, so its role and character
            // controller are set by hand, before OnCreate() and the first frame.
            keys->role = b.role;
            keys->cc = b.cc;
        }
        b.role->isPlayer = true;
        b.role->OnCreate(MakeModel(side));
        ui = RefCast<UIInputCtrler>(b.input);
        ui->SetIc(ic);
        StepFrames(1);
        // Waits for the role to land, for at most 30 more frames, because a role in the air would
        // refuse the jumps that tests ask for.
        for (int i = 0; i < 30 && !b.role->jumpCtrler->canJump(); ++i) StepFrames(1);
        EXPECT_TRUE(ic->joystickA->isSetUp());
        return ui;
    }
    std::map<std::string, bool> Buttons() const {
        // All seven buttons go into one map, so that a single comparison checks the hidden ones as
        // well as the shown ones and a failure prints the whole set.
        return {{"jump", Shown(*ic->jumpBtn)},   {"fire", Shown(*ic->fireBtn)},       {"load", Shown(*ic->loadBtn)},
                {"drive", Shown(*ic->driveBtn)}, {"release", Shown(*ic->releaseBtn)}, {"trap", Shown(*ic->trapBtn)},
                {"dress", Shown(*ic->dressBtn)}};
    }
    Vector3 At() const { return b.role->GetTransform().Position(); }
    engine::EventSystem& Events() { return *engine::EventSystem::Current(); }

    Ref<InputCollect> ic;
    Built b;
    Ref<UIInputCtrler> ui;
    Ref<Role::Act::KeyInputCtrler> keys;
};

struct SideCase {
    Lineup side;
    std::map<std::string, bool> shown;
};
class UIInputCtrlerSideTest : public UIInputCtrlerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(UIInputCtrlerSideTest, EachSideSeesOnlyItsButtons) {
    Player(GetParam().side);
    EXPECT_EQ(Buttons(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Sides, UIInputCtrlerSideTest,
                         ::testing::Values(SideCase{Lineup::Escaper,
                                                    {{"jump", true},
                                                     {"fire", false},
                                                     {"load", false},
                                                     {"drive", false},
                                                     {"release", false},
                                                     {"trap", false},
                                                     {"dress", false}}},
                                           SideCase{Lineup::Hunter,
                                                    {{"jump", false},
                                                     {"fire", true},
                                                     {"load", false},
                                                     {"drive", false},
                                                     {"release", false},
                                                     {"trap", false},
                                                     {"dress", false}}}),
                         [](const auto& info) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, so the side is turned into a plain word.
                             return std::string(info.param.side == Lineup::Hunter ? "Hunter" : "Escaper");
                         });

// The count goes 0, 2, 1, 0. The button appears with the first traps, stays after one tap while a
// trap is left, and goes away with the last one.
TEST_F(UIInputCtrlerTest, TheHuntersTrapButtonShowsItsCountOnlyWhileThereIsOne) {
    Player(Lineup::Hunter);
    EXPECT_EQ(ic->trapCountTxt->text, "0");
    EXPECT_FALSE(Shown(*ic->trapBtn));
    b.role->PickTrap();
    b.role->PickTrap();
    EXPECT_EQ(ic->trapCountTxt->text, "2");
    EXPECT_TRUE(Shown(*ic->trapBtn));
    Tap("trapBtn");
    EXPECT_EQ(b.role->model->trapCount.Value(), 1);
    Tap("trapBtn");
    EXPECT_EQ(ic->trapCountTxt->text, "0");
    EXPECT_FALSE(Shown(*ic->trapBtn));
}

// No frame is stepped here, so each button must change within the call or tap that causes it.
// Release and dress hide themselves after their tap, while fire and load stay until the weapon is
// taken away.
TEST_F(UIInputCtrlerTest, ShownButtonsFollowTheRoleWeaponDragsAndDisguise) {
    Player(Lineup::Escaper);
    ui->ShowWeapon(true);
    EXPECT_TRUE(Shown(*ic->fireBtn));
    EXPECT_TRUE(Shown(*ic->loadBtn)) << "an escaper loads by hand";
    ui->ShowReleaseDrag(true);
    EXPECT_TRUE(Shown(*ic->releaseBtn));
    Tap("releaseBtn");
    EXPECT_FALSE(Shown(*ic->releaseBtn));
    auto icon = std::make_shared<engine::Sprite>();
    ui->ShowDressItem(icon);
    EXPECT_TRUE(Shown(*ic->dressBtn));
    // Compares the shared pointers, so the button must hold this very sprite and not an equal one.
    EXPECT_EQ(ic->dressIcon->sprite, icon);
    Tap("dressBtn");  // nothing held: the use succeeds
    EXPECT_FALSE(Shown(*ic->dressBtn));
    ui->ShowWeapon(false);
    EXPECT_FALSE(Shown(*ic->fireBtn));
    EXPECT_FALSE(Shown(*ic->loadBtn));
}

TEST_F(UIInputCtrlerTest, TheJoystickSteersAtFullSpeedWhateverItsDeflectionAndTheReleaseStops) {
    Player(Lineup::Escaper);
    const Vector2 press{300, 280};
    const float steps[] = {5, 200};  // a touch and beyond the ring
    float distances[2];
    for (int i = 0; i < 2; ++i) {
        // The second pass begins where the first one ended, so each distance is measured from its
        // own start.
        const Vector3 from = At();
        Events().PointerDown(press);
        Events().PointerMove(press + Vector2{steps[i], 0});
        Events().ProcessInput();
        EXPECT_TRUE(ui->isMoving());
        StepFrames(15);
        distances[i] = At().x - from.x;
        EXPECT_NEAR(At().z, from.z, 1e-3f) << "along the stick only";
        Events().PointerUp(press + Vector2{steps[i], 0});
        Events().ProcessInput();
        EXPECT_FALSE(ui->isMoving());
        const Vector3 stopped = At();
        StepFrames(5);
        EXPECT_NEAR(At().x, stopped.x, 1e-3f) << "the release stops it";
    }
    EXPECT_GT(distances[0], 0.5f);
    // A deflection of 5 and one of 200 must cover the same distance in 15 frames; the length of
    // the drag has no influence on the speed.
    EXPECT_NEAR(distances[0], distances[1], 1e-3f) << "the stick decides the direction only";
}

TEST_F(UIInputCtrlerTest, TheJumpAndFireButtonsRaiseTheirHandlers) {
    Player(Lineup::Escaper);
    Tap("jumpBtn");
    EXPECT_TRUE(b.role->jumpCtrler->isJumping());
    std::vector<std::pair<float, float>> shots;
    Role::Act::AttakeInputHandler shot = [&shots](float x, float z) { shots.emplace_back(x, z); };
    ui->ListenAttake(true, shot);
    // An escaper's fire button is hidden until a weapon is shown, so this comes before the tap.
    ui->ShowWeapon(true);
    Tap("fireBtn");
    EXPECT_EQ(shots, (std::vector<std::pair<float, float>>{{0, 0}}));
}

// Player() runs OnCreate() and SetIc() back to back. Here the gun card has to be given between the
// two, so the steps are written out, and the button's timer is then expected to follow exactly one
// timer.
TEST_F(UIInputCtrlerTest, TheFireButtonShowsTheMagazineTimerOfARoleWithAGun) {
    ic = MakeControls();
    b = BuildRole<UIInputCtrler>();
    b.role->isPlayer = true;
    b.role->OnCreate(MakeModel(Lineup::Hunter));
    b.role->gunCard = std::make_shared<ItemCard::Gun>();
    RefCast<UIInputCtrler>(b.input)->SetIc(ic);
    ASSERT_TRUE(ic->fireBtn->cdTimer);
    EXPECT_EQ(ic->fireBtn->cdTimer->followedCount(), 1u);
    // Starting the magazine timer must show the button's timer at once, without a frame in
    // between.
    b.role->bullet->timer.Set(2, true);
    EXPECT_TRUE(Shown(*ic->fireBtn->cdTimer));
}

TEST_F(UIInputCtrlerTest, ADestroyedControllerLeavesTheHud) {
    Player(Lineup::Escaper);
    // Only the role's object is destroyed. The controls stay alive in ic, so handlers left on
    // their lists could still be called by later input.
    engine::Destroy(Ref<engine::SceneObject>(b.role->Owner()));
    StepFrames(1);
    EXPECT_EQ(ic->joystickA->onMove.Count() + ic->joystickA->onMoveStart.Count() + ic->joystickA->onMoveEnd.Count(),
              0u);
    EXPECT_EQ(ic->releaseBtn->onClick.Count() + ic->dressBtn->onClick.Count() + ic->trapBtn->onClick.Count(), 0u);
    // Uses the stick and a button again after the role is gone; a handler that still reached for
    // it would show up as a logged exception.
    Events().Drag({300, 280}, {400, 280});
    Tap("jumpBtn");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

// The keyboard and the touch controls of one player, the keys fed through the engine's input as the window feeds
// them and the stick dragged on the HUD.
class KeysAndTouchTest : public UIInputCtrlerTest {
protected:
    KeysAndTouchTest() {
        // The reset comes before the role is built, so that no key held over from an earlier test
        // moves it during its first frames.
        engine::Input::Reset();
        Player(Lineup::Escaper, true);
        // Listens on the touch controller, where the events of both devices meet, so moves shows
        // whether the two together cause one start or two.
        ui->ListenMoveStart(true, [this] { moves.push_back("start"); });
        ui->ListenMoveStop(true, [this] { moves.push_back("stop"); });
    }
    ~KeysAndTouchTest() override { engine::Input::Reset(); }

    static void Key(engine::KeyCode k, bool down) { engine::Input::KeyEvent(k, down); }
    void Stick(Vector2 by) {  // pressed at the area's usual spot and held there, moved by `by`
        Events().PointerDown(kPress);
        Events().PointerMove(kPress + by);
        Events().ProcessInput();
    }
    void LetGoOfStick(Vector2 by) {
        // The release is sent at the point where the stick was held, so callers pass the same
        // offset as to Stick(); another one would move the pointer as it lets go.
        Events().PointerUp(kPress + by);
        Events().ProcessInput();
    }
    // The role's step over n frames.
    Vector3 Walk(int n) {
        const Vector3 from = At();
        StepFrames(n);
        return At() - from;
    }

    static constexpr Vector2 kPress{300, 280};
    std::vector<std::string> moves;
};

TEST_F(KeysAndTouchTest, TheKeyboardFeedsTheTouchControllerAndTheRoleKeepsOneInput) {
    // The keyboard has found the touch controller and passes its input on to it. The role's three
    // inputs therefore stay with ui, and the keyboard's own lists stay empty.
    EXPECT_EQ(keys->touch, ui);
    EXPECT_EQ(b.role->moveInput.Get(), static_cast<Role::Act::IMoveInputListener*>(ui.Get()));
    EXPECT_EQ(b.role->jumpInput.Get(), static_cast<Role::Act::IJumpInputListener*>(ui.Get()));
    EXPECT_EQ(b.role->attakeInput.Get(), static_cast<Role::Act::IAttakeInputListener*>(ui.Get()));
    EXPECT_EQ(keys->onMove.Count() + keys->onMoveStart.Count() + keys->onJumpStart.Count() + keys->onAttake.Count(), 0u)
        << "nobody listens to the keyboard's own lists";
    Key(engine::KeyCode::D, true);
    const Vector3 d = Walk(20);
    EXPECT_GT(d.x, 0.5f);
    EXPECT_TRUE(ui->isMoving());
    Key(engine::KeyCode::D, false);
    // The axis needs some frames to fall back to 0 after the key is up, and the stop comes only
    // then.
    StepFrames(15);
    EXPECT_FALSE(ui->isMoving());
    EXPECT_NEAR(Walk(5).x, 0, 1e-3f);
    EXPECT_EQ(moves, (std::vector<std::string>{"start", "stop"}));
    // Space and J reach the role through the touch controller's lists.
    std::vector<std::pair<float, float>> shots;
    ui->ListenAttake(true, [&shots](float x, float z) { shots.emplace_back(x, z); });
    Key(engine::KeyCode::J, true);
    StepFrames(2);
    Key(engine::KeyCode::J, false);
    // Two frames with J held give two shots, although the escaper's fire button was never shown:
    // the key does not depend on the button.
    EXPECT_EQ(shots.size(), 2u);
    Key(engine::KeyCode::Space, true);
    StepFrames(1);
    EXPECT_TRUE(b.role->jumpCtrler->isJumping());
    Key(engine::KeyCode::Space, false);
}

// The stick and a key held at once: one start while either is held, one stop when both are let go; the keys
// steer while they are held, and the stick takes over again when they are let go first.
struct Overlap {
    const char* name;
    // Chooses which device is released first; the other one stays held and must go on steering the
    // role.
    bool stickLetGoFirst;
    float afterX, afterZ;  // direction signs of the role once the first device is let go (0: stands)
};
class KeysAndTouchOverlapTest : public KeysAndTouchTest, public ::testing::WithParamInterface<Overlap> {};

// With the stick east and W held, the role goes north only, so the keys replace the stick's
// direction instead of adding to it. If the key goes first, the role turns back east; if the stick
// goes first, it keeps going north.
TEST_P(KeysAndTouchOverlapTest, BothDevicesTogetherMoveTheRoleOnceAndStopItOnce) {
    const Overlap& c = GetParam();
    Stick({150, 0});  // east
    Vector3 d = Walk(10);
    EXPECT_GT(d.x, 0.3f);
    Key(engine::KeyCode::W, true);  // north
    d = Walk(10);
    EXPECT_GT(d.z, 0.3f) << "the keys steer while held";
    EXPECT_NEAR(d.x, 0, 0.05f);
    if (c.stickLetGoFirst)
        LetGoOfStick({150, 0});
    else
        Key(engine::KeyCode::W, false);
    // Needed when the key was released: until its axis is back at 0 the keys would still steer,
    // and the walk measured next would be mixed.
    StepFrames(15);  // the axis falls back within a third of a second
    d = Walk(10);
    // Releasing one device must not raise a stop while the other is held, which the final list of
    // one start and one stop confirms.
    EXPECT_TRUE(ui->isMoving()) << "the other device is still held";
    EXPECT_GT(d.x * c.afterX + d.z * c.afterZ, 0.3f);
    if (c.afterX == 0) EXPECT_NEAR(d.x, 0, 0.05f);
    if (c.afterZ == 0) EXPECT_NEAR(d.z, 0, 0.05f);
    if (c.stickLetGoFirst)
        Key(engine::KeyCode::W, false);
    else
        LetGoOfStick({150, 0});
    StepFrames(15);
    EXPECT_FALSE(ui->isMoving());
    EXPECT_NEAR(Walk(5).magnitude(), 0, 1e-3f);
    EXPECT_EQ(moves, (std::vector<std::string>{"start", "stop"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, KeysAndTouchOverlapTest,
                         ::testing::Values(Overlap{"KeysLetGoFirstTurnBackToTheStick", false, 1, 0},
                                           Overlap{"StickLetGoFirstKeepsTheKeys", true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pressed stick counts as held even without a deflection. Once the key is up the role stands
// still, yet isMoving() stays true and the stop is raised only when the stick is let go.
TEST_F(KeysAndTouchTest, AStickHeldAtItsCentreStandsTheRoleWhenTheKeysAreLetGo) {
    Stick({0, 0});
    Key(engine::KeyCode::A, true);
    EXPECT_LT(Walk(10).x, -0.3f);
    Key(engine::KeyCode::A, false);
    StepFrames(15);
    EXPECT_TRUE(ui->isMoving());
    EXPECT_NEAR(Walk(5).magnitude(), 0, 1e-3f) << "a stick at its centre gives no direction";
    LetGoOfStick({0, 0});
    EXPECT_EQ(moves, (std::vector<std::string>{"start", "stop"}));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
