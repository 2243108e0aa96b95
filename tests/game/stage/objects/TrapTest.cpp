/*
 * Drives traps built in code through their two ends: being read until they go, or being stepped
 * on. A role is placed in the wide read range or the narrow pick range, frames are stepped, and
 * then HP, trap count, buffs and the role's read list are compared. The last two tests cover
 * overlaps, a step during a running read and two steps at once. Each test ends by requiring that
 * no failures were logged.
 */
#include "game/stage/objects/Trap.h"

#include "tests/game/stage/support/ItemsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Type;

class TrapTest : public ItemsFixture {
protected:
    struct TrapParts : PanelParts {
        Ref<Trap> trap;
        Ref<engine::SphereCollider> pick;
        Ref<engine::SphereCollider> read;
    };
    // A trap as its template makes it: a pick range r 0.3 on the ground, a read range r 1.4 at 0.85.
    TrapParts MakeTrap(Vector3 at) {
        TrapParts p;
        Ref<engine::SceneObject> go = engine::SceneObject::Create("Trap");
        // Kept inactive until the relays, collider and panel are assigned, so the trap first
        // becomes active fully wired.
        go->SetActive(false);
        go->GetTransform().Position(at);
        Ref<PhysicsEx::TriggerEnter> pickTer;
        Ref<PhysicsEx::TriggerEnter> readTer;
        Ref<PhysicsEx::TriggerExit> readTex;
        p.pick = Range(go, "Pick", 0.3f, 0, pickTer);
        // The read range also gets an exit relay, because a role leaving it matters; the pick
        // range reports entry alone.
        p.read = Range(go, "Read", 1.4f, 0.85f, readTer, &readTex);
        Ref<ReadablePanel> panel = AddPanel<ReadablePanel>(go, p);
        p.trap = go->AddComponent<Trap>();
        p.trap->pickTer = pickTer;
        p.trap->readTer = readTer;
        p.trap->readTex = readTex;
        p.trap->readCld = p.read;
        p.trap->panel = panel;
        go->SetActive(true);
        return p;
    }
    // Frames until the trap is gone, at most limit.
    int FramesUntilGone(const Ref<Trap>& trap, int limit) {
        int frames = 0;
        while (trap && frames < limit) {
            StepFrames(1);
            ++frames;
        }
        // Returns limit when the trap is still there, so callers must check the trap itself as
        // well.
        return frames;
    }
};

struct ReadCase {
    Lineup side;
    float seconds;    // the read's length
    int trapsGained;  // the reader's trap count afterwards, less before
};

TEST_F(TrapTest, AHunterReadingItTakesItBackInOneSecondAndAnEscaperDisarmsItInThree) {
    const ReadCase cases[] = {{Lineup::Hunter, 1, 1}, {Lineup::Escaper, 3, 0}};
    float x = -10;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.side == Lineup::Hunter ? "hunter" : "escaper");
        TrapParts t = MakeTrap({x, 0, 0});
        // At 1.2 the role is inside the read radius of 1.4 but clear of the pick radius of 0.3, so
        // it can read without setting the trap off.
        Built r = MakeRole({x + 1.2f, 0, 0}, c.side);
        x += 10;
        StepFrames(1);
        ASSERT_TRUE(Lists(*r.role, *t.trap)) << "in the read range, out of the pick range";
        const int traps = r.role->model->trapCount.Value();
        const int hp = Hp(r);
        Stand(r);
        EXPECT_TRUE(t.readRoot->ActiveSelf());
        EXPECT_FLOAT_EQ(t.trap->time, c.seconds);
        const int frames = FramesUntilGone(t.trap, 200);
        // At 30 frames a second the reads should take about 30 and 90 frames; two frames either
        // way are allowed for starting and removal.
        EXPECT_NEAR(frames * kFrame, c.seconds, 2 * kFrame + 1e-4);
        EXPECT_FALSE(t.trap) << "the trap goes";
        EXPECT_EQ(r.role->model->trapCount.Value() - traps, c.trapsGained);
        EXPECT_EQ(Hp(r), hp) << "a read hurts nobody";
        EXPECT_FALSE(Active(r, Type::Traped));
        EXPECT_TRUE(r.role->reads.empty() || !r.role->reads.front().Get()) << "nobody reads a trap that went";
    }
    EXPECT_EQ(Failures(), 0u);
}

struct StepCase {
    std::string name;
    Lineup side;
    int hpBefore;
    int hpAfter;
    bool traped;
    bool goes;
};

TEST_F(TrapTest, SteppingOnItHurtsAnEscaperAndHoldsItOnlyWhileItStandsAndAHunterChangesNothing) {
    // DAMAGE is 33 here: 100 leaves 67 and 34 leaves 1, while 20 stops at 0 and does not go to
    // -13. An escaper brought to 0 is not held, yet the trap is still used up, even by one already
    // knocked down.
    const StepCase cases[] = {
        {"escaper at 100", Lineup::Escaper, 100, 67, true, true},
        {"escaper at 34", Lineup::Escaper, 34, 1, true, true},
        {"escaper at 33", Lineup::Escaper, 33, 0, false, true},
        {"escaper at 20", Lineup::Escaper, 20, 0, false, true},
        {"knocked escaper", Lineup::Escaper, 0, 0, false, true},
        {"hunter", Lineup::Hunter, 100, 100, false, false},
    };
    float x = -25;
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrapParts t = MakeTrap({x, 0, 0});
        Built r = MakeRole({x, 0, 10}, c.side);
        SetHpTo(r, c.hpBefore);
        ASSERT_EQ(Hp(r), c.hpBefore);
        // Taken while the trap exists, because its Ref gives nothing afterwards. Lists compares
        // addresses alone.
        const IReadableItem* item = t.trap.Get();
        Place(r, {x, 0, 0});
        StepFrames(2);
        EXPECT_EQ(Hp(r), c.hpAfter);
        EXPECT_EQ(Active(r, Type::Traped), c.traped);
        EXPECT_EQ(!t.trap, c.goes);
        if (c.goes) EXPECT_FALSE(Lists(*r.role, *item)) << "every role in range is let out";
        if (c.hpAfter == 0 && c.side == Lineup::Escaper)
            EXPECT_TRUE(r.role->model->isHpZero.Value()) << "knocked down by the HP rule";
        x += 10;
    }
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(TrapTest, ATrapSteppedOnWhileItIsReadEndsThatReadAndLetsTheReaderGo) {
    TrapParts t = MakeTrap({0, 0, 0});
    Built h = Hunter({1.2f, 0, 0});
    Built e = Escaper({0, 0, 8});
    StepFrames(1);
    const int traps = h.role->model->trapCount.Value();
    Stand(h);
    StepFrames(10);
    // updateTimer is -1 when no read runs. Ten frames are a third of the hunter's one second read,
    // so the step below falls in the middle of it.
    ASSERT_NE(t.trap->updateTimer, -1) << "the hunter reads";
    ASSERT_EQ(t.trap->readingRole, h.role);
    const IReadableItem* item = t.trap.Get();
    Place(e, {0, 0, 0});
    StepFrames(1);
    EXPECT_FALSE(t.trap) << "stepped on, it goes";
    EXPECT_EQ(Hp(e), e.role->model->maxhp - Trap::DAMAGE);
    EXPECT_FALSE(t.readRoot) << "its panel went with it";
    EXPECT_FALSE(Lists(*h.role, *item)) << "the reader is let go";
    // Forty frames outlast the one second read, so a timer left running would have handed the trap
    // back by now.
    StepFrames(40);
    EXPECT_EQ(h.role->model->trapCount.Value(), traps) << "the broken-off read gives nothing back";
    // Moving and standing again starts a new round of reads, which would log a failure if the
    // hunter still listed the gone trap.
    Walk(h);
    Stand(h);
    StepFrames(2);
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(TrapTest, OnceGoingItTakesNoReadAndNoSecondStep) {
    TrapParts t = MakeTrap({0, 0, 0});
    Built a = Escaper({0, 0, 8}, 0);
    Built b = Escaper({0, 0, -8}, 1);
    StepFrames(1);
    // Both step on it in the same physics step: one of them sets it off, the other walks over a trap that is gone.
    Place(a, {0.1f, 0, 0});
    Place(b, {-0.1f, 0, 0});
    const Ref<Trap> trap = t.trap;
    StepFrames(1);
    EXPECT_FALSE(trap);
    // Either escaper may be the one hit, so the HP is summed: whichever it is, a single DAMAGE is
    // missing from two full bars.
    EXPECT_EQ(Hp(a) + Hp(b), 2 * a.role->model->maxhp - Trap::DAMAGE) << "one contact only";
    EXPECT_EQ(Failures(), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
