// What the states share: the navigation step, the nearby-role queries, the hunter's target bookkeeping and the
// bounded random choices.
#include "tests/game/stage/ai/AIFixture.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/KeyBox.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

// Checks the helpers shared by the AI states by calling them directly on one state object, with
// the role standing at the origin. The constructor parks the state machine in an empty state, so
// what reaches the spy's sent list comes from the test's own calls. Tests place targets, boxes,
// doors or roles, fill the stage's lists with them, then look at the return value, the sent points
// or the target slots in the shared context. Random choices are checked by their frequency over
// many draws, or by seeding the generator again.
class StateBaseTest : public AIFixture {
protected:
    StateBaseTest() {
        me = Role({0, 0, 0});
        ai = StartAI(me);
        ai->fsm->ChangeState(State::All_Empty);  // no loop: the test makes the steps
    }

    // Fetched by its key, not as the current state: the machine stays in All_Empty while the tests
    // use this object.
    FSM::Main_StateBase& Main() const { return ai->At<TestMain>(State::Phase_GetKey); }
    std::vector<Vector3>& Sent() const { return Spy(me)->sent; }

    static Ref<engine::SceneObject> Object(const std::string& name, Vector3 at) {
        Ref<engine::SceneObject> go = engine::SceneObject::Create(name);
        go->GetTransform().Position(at);
        return go;
    }
    // Boxes join the stage's list in the order of the calls, and the weighted choice below depends
    // on that order.
    Ref<KeyBox> Box(Vector3 at) {
        Ref<KeyBox> box = Object("KeyBox", at)->AddComponent<KeyBox>();
        stage->keyBoxes.push_back(box);
        return box;
    }
    Ref<EscapeDoor> Door(Vector3 at) {
        Ref<EscapeDoor> door = Object("EscapeDoor", at)->AddComponent<EscapeDoor>();
        stage->escapeDoors.push_back(door);
        return door;
    }

    Built me;
    // Declared after me, so the AI is destroyed before the test's handle on its role.
    std::unique_ptr<TestAI> ai;
};

// ==== the navigation step ====

struct NavCase {
    std::string name;
    Vector3 target;
    float navRange, stopRange;
    bool arrived;
    Vector3 sent;  // when not arrived and within reach: the point sent
};

class StateBaseNavTest : public StateBaseTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(StateBaseNavTest, StepsTowardTheTarget) {
    const NavCase c = GetParam();
    Ref<engine::SceneObject> target = Object("Target", c.target);
    EXPECT_EQ(Main().NavWith(&target->GetTransform(), c.navRange, c.stopRange), c.arrived);
    // An arrival must send nothing, so sent in the case is left empty and never compared.
    if (c.arrived) {
        EXPECT_TRUE(Sent().empty());
        return;
    }
    ASSERT_EQ(Sent().size(), 1u);
    // Just x and z are compared; the height of the sent point is left open.
    EXPECT_NEAR(Sent()[0].x, c.sent.x, 1e-4);
    EXPECT_NEAR(Sent()[0].z, c.sent.z, 1e-4);
}

// The stop radius is strict: (0.3, 0.3) lies 0.42 away and arrives at 0.5, while a target exactly
// 0.5 away does not, and a radius of 0 is never met even on the spot. The nav range is taken off
// along the line to the target: (3, 4) is 5 away, so stopping 1 short leaves 4/5 of the way, (2.4,
// 3.2). A distance of exactly 10 still counts as one leg and gets no random offset.
INSTANTIATE_TEST_SUITE_P(Cases, StateBaseNavTest,
                         ::testing::Values(NavCase{"WithinTheStopRadius", {0.3f, 0, 0.3f}, 0, 0.5f, true, {}},
                                           NavCase{"HeightIsIgnored", {0.3f, 4, 0}, 0, 0.5f, true, {}},
                                           NavCase{"AtTheStopRadiusGoesOn", {0, 0, 0.5f}, 0, 0.5f, false, {0, 0, 0.5f}},
                                           NavCase{"NavRangeZeroSendsTheTarget", {3, 0, 4}, 0, 2, false, {3, 0, 4}},
                                           NavCase{"StopsShortByNavRange", {3, 0, 4}, 1, 2, false, {2.4f, 0, 3.2f}},
                                           NavCase{"StopRadiusZeroNeverArrives", {0, 0, 0}, 0, 0, false, {0, 0, 0}},
                                           NavCase{
                                               "AtTheLongestLegSendsTheTarget", {0, 0, -10}, 0, 0, false, {0, 0, -10}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StateBaseTest, AScaledStepStopsInsideTheArrivalRadius) {
    Ref<KeyBox> box = Box({5, 0, 0});
    // The scale shortens the nav range to 0.75, so the sent point (4.25, 0) lies inside the
    // unscaled reach radius of 1.5; aiming at its very edge could leave the role just outside.
    EXPECT_FALSE(Main().NavWithScale(box.Get(), FSM::StateBase::KeyBoxRange, 0.5f));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_NEAR(Sent()[0].x, 5 - 0.75f, 1e-4) << "half the reach radius short of the box";
    EXPECT_NEAR(Sent()[0].z, 0, 1e-4);
}

TEST_F(StateBaseTest, AFarTargetGetsALegOfTenWithARandomOffsetOfAtMostFour) {
    Ref<engine::SceneObject> target = Object("Target", {30, 0, 0});
    float widest = 0;
    // No frame passes between the calls, so the role stays at the origin and every leg is centred
    // on (10, 0, 0).
    for (int i = 0; i < 400; ++i) Main().NavWith(&target->GetTransform(), 0, 0.5f);
    ASSERT_EQ(Sent().size(), 400u);
    for (const Vector3& p : Sent()) {
        const float off = Flat(p, {10, 0, 0});
        EXPECT_LE(off, 4 + 1e-4);
        widest = std::max(widest, off);
    }
    // With an even spread, about 23% of the offsets lie beyond 3.5 (1 - (3.5 / 4)^2), so 400 draws
    // all but surely include one.
    EXPECT_GT(widest, 3.5f) << "the offset spreads over the disc of radius 4";
}

TEST_F(StateBaseTest, AMissingTargetSendsNothing) {
    // A null target counts as not arrived, so false alone does not mean that a destination was
    // sent.
    EXPECT_FALSE(Main().NavWith(nullptr, 0, 1));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StateBaseTest, RandomPointsCoverTheUnitDiscEvenly) {
    int inner = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = FSM::StateBase::RandomV3xz();
        ASSERT_EQ(p.y, 0);
        ASSERT_LE(p.sqrMagnitude(), 1 + 1e-5);
        // A squared length of 0.25 is a radius of 0.5, which encloses a quarter of the disc's
        // area. Drawing the radius itself evenly would put half of the points here and crowd the
        // centre.
        if (p.sqrMagnitude() <= 0.25f) ++inner;
    }
    EXPECT_NEAR(static_cast<double>(inner) / kDraws, 0.25, 0.03) << "the inner half radius holds a quarter";
}

// ==== nearby roles ====

TEST_F(StateBaseTest, OfTwoNearHuntersTheOneWithTheHigherIndexIsAnswered) {
    Built h0 = Role({3, 0, 0}, Lineup::Hunter, 0), h1 = Role({-4, 0, 0}, Lineup::Hunter, 1);
    stage->ctx.hunters = {h0.role, h1.role};
    // Both are within 7, h0 at 3 and h1 at 4, so the answer goes by index and not by the shorter
    // distance.
    EXPECT_EQ(Main().IsAnyHunterNearBy(7).Get(), h1.role.Get());
    EXPECT_EQ(Main().IsAnyHunterNearBy(3.5f).Get(), h0.role.Get());
    EXPECT_FALSE(Main().IsAnyHunterNearBy(2.9f));
    // Inclusive, unlike the stop radius of the navigation step.
    EXPECT_TRUE(Main().IsRoleNearBy(3, h0.role.Get())) << "the distance itself counts as near";
}

TEST_F(StateBaseTest, TheHunterHoldsTheFirstStandingEscaperUntilItsStatusChanges) {
    // e1 is nearer (2 against 3), which shows that the choice follows list order and not distance.
    Built e0 = Role({3, 0, 0}, Lineup::Escaper, 0), e1 = Role({0, 0, 2}, Lineup::Escaper, 1);
    stage->ctx.escapers = {e0.role, e1.role};
    auto& s = Main();
    EXPECT_EQ(s.CheckSubState_Hunter(7), State::Sub_Hunt);
    EXPECT_EQ(ai->fsm->ctx->targetRole.Get(), e0.role.Get()) << "the first in the stage's order";

    e0.role->GetTransform().Position({20, 0, 0});
    EXPECT_EQ(s.CheckSubState_Hunter(7), State::Sub_Hunt);
    EXPECT_EQ(ai->fsm->ctx->targetRole.Get(), e0.role.Get()) << "a held target stays held however far it runs";

    // One call does both: it moves e0 to the knocked slot and takes e1, still standing 2 away, as
    // the new target. Hunting goes before catching while there is a standing target.
    e0.role->model->status.Value(Role::Status::Knocked);
    EXPECT_EQ(s.CheckSubState_Hunter(7), State::Sub_Hunt);
    EXPECT_EQ(ai->fsm->ctx->knockedTargetRole.Get(), e0.role.Get()) << "the knocked one moves to its slot";
    EXPECT_EQ(ai->fsm->ctx->targetRole.Get(), e1.role.Get());

    // With e1 no longer a target and e0 still knocked, catching is what remains, although e0 lies
    // 20 away, beyond the range of 7.
    e1.role->model->status.Value(Role::Status::Locking);
    EXPECT_EQ(s.CheckSubState_Hunter(7), State::Sub_Catch);
    EXPECT_FALSE(ai->fsm->ctx->targetRole);

    // Once it is being dragged, the knocked one leaves its slot too, and nothing is left to do.
    e0.role->model->status.Value(Role::Status::BeDrag);
    EXPECT_EQ(s.CheckSubState_Hunter(7), State::Sub_Empty);
    EXPECT_FALSE(ai->fsm->ctx->knockedTargetRole);
}

// ==== random choices ====

TEST_F(StateBaseTest, AKeyBoxIsChosenPassByPassAndNoneWhenAllAreFinished) {
    // b0 comes first in each pass, so it gets about 0.60 of the draws and b1 the other 0.40;
    // swapping the two lines would swap the shares.
    Ref<KeyBox> b0 = Box({5, 0, 0}), b1 = Box({-5, 0, 0});
    int first = 0;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        Ref<KeyBox> got = Main().RandomLockedKeyBox();
        ASSERT_TRUE(got);
        if (got.Get() == b0.Get()) ++first;
    }
    // 0.34 in each pass, after a pass that chose neither (0.66 x 0.66): 0.34 / (1 - 0.4356).
    EXPECT_NEAR(static_cast<double>(first) / kDraws, 0.34 / (1 - 0.66 * 0.66), 0.03);

    b0->isFinish.Value(true);
    // One pass can miss b1, so 50 answers in a row show that the passes go on until an unfinished
    // box is taken.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Main().RandomLockedKeyBox().Get(), b1.Get());
    b1->isFinish.Value(true);
    EXPECT_FALSE(Main().RandomLockedKeyBox());
}

TEST_F(StateBaseTest, AClosedDoorIsChosenAndNoneWhenAllAreOpen) {
    Ref<EscapeDoor> d0 = Door({-7, 0, 13}), d1 = Door({7, 0, 13});
    d0->isOpen.Value(true);
    // The open door stays in the list but must never come up.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Main().RandomLockedEscapeDoor().Get(), d1.Get());
    d1->isOpen.Value(true);
    EXPECT_FALSE(Main().RandomLockedEscapeDoor());
}

TEST_F(StateBaseTest, AnyDoorIsChosenOpenOrNotAndTheChoiceAlwaysEnds) {
    EXPECT_FALSE(Main().RandomEscapeDoor()) << "no door";
    Ref<EscapeDoor> d0 = Door({-7, 0, 13});
    d0->isOpen.Value(true);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Main().RandomEscapeDoor().Get(), d0.Get()) << "one door";

    Ref<EscapeDoor> d1 = Door({7, 0, 13});
    int first = 0;
    // d0 is taken in the first pass with 1/2, in the second with 1/4 x 1/2 after both were missed,
    // and so on: 1/2 + 1/8 + 1/32 + ... = 2/3.
    for (int i = 0; i < 2000; ++i) first += Main().RandomEscapeDoor().Get() == d0.Get() ? 1 : 0;
    EXPECT_NEAR(first / 2000.0, 2.0 / 3, 0.04) << "1/2 in each pass, passes repeating";

    // Doors that are gone can never be drawn: the choice still ends (it used to draw for ever).
    engine::Destroy(Ref<engine::SceneObject>(d0->Owner()));
    engine::Destroy(Ref<engine::SceneObject>(d1->Owner()));
    // Gives the destruction a frame to take effect before the choice is asked for.
    StepFrames(1);
    EXPECT_FALSE(Main().RandomEscapeDoor());
}

TEST_F(StateBaseTest, ChoicesTakeTheirDrawsFromTheSharedGenerator) {
    Box({5, 0, 0});
    Box({-5, 0, 0});
    Box({0, 0, 5});
    engine::Random::Seed(11);
    std::vector<KeyBox*> once;
    for (int i = 0; i < 20; ++i) once.push_back(Main().RandomLockedKeyBox().Get());
    // The same seed restarts the same sequence, and no frame runs in between that could use up
    // draws. A choice drawing from a generator of its own would break the match.
    engine::Random::Seed(11);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Main().RandomLockedKeyBox().Get(), once[static_cast<std::size_t>(i)]);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
