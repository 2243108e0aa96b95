/*
 * Checks the two reads a knocked-down escaper offers on its own body: a hunter standing beside it
 * for 1 s drags it away, and a team-mate doing the same revives it with 50 hp. Both share the
 * escaper's range and the bar on its head panel, and both are switched off while it stands. The
 * tests follow one path: KnockDown() opens the reads, MoveTo() brings a role into range, Stand()
 * starts the read, and stepped time ends it. The rest cover what cuts this short: moving, standing
 * up, death and exit.
 */
#include "game/stage/objects/EscaperReadable.h"

#include "tests/game/stage/support/LifeFixture.h"
#include "game/stage/hud/HeadPanel.h"
#include "game/stage/objects/EscaperBeCatchReadable.h"
#include "game/stage/objects/EscaperBeSaveReadable.h"
#include "game/stage/objects/ReadablePanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Role::EscaperBeCatchReadable;
using Role::EscaperBeSaveReadable;
using Role::EscaperReadable;

// Roles with a head panel carrying the read bar, as the role template has it, on the life fixture's floor.
class EscaperReadableTest : public LifeFixture {
protected:
    // Parts of the read bar on the head panel: the slider shows the progress and readRoot is what
    // appears and disappears.
    struct Bar {
        Ref<ReadablePanel> panel;
        Ref<engine::Slider> sld;
        Ref<engine::SceneObject> readRoot;
    };
    // Derives from Built so that it can be passed straight to helpers that take a plain role.
    struct WithBar : Built {
        Bar bar;
    };

    // Shares its name with the namespace Role. Role::Status still works inside the class, because
    // a name before :: is looked up without regard to functions.
    WithBar Role(Vector3 at, Lineup side, int index = 0) {
        WithBar w;
        // Assigns just the Built part; bar is filled step by step below.
        static_cast<Built&>(w) = BuildRole(at, side == Lineup::Hunter ? "Hunter" : "Escaper");
        Ref<engine::SceneObject> head = engine::SceneObject::CreateWith<engine::RectTransform>(
            "HeadPanel", Ref<engine::Transform>(w.role->GetTransform()));
        w.role->headPanel = head->AddComponent<HeadPanel>();
        Ref<engine::SceneObject> read = engine::SceneObject::CreateWith<engine::RectTransform>(
            "Read", Ref<engine::Transform>(head->GetTransform()));
        w.bar.panel = read->AddComponent<ReadablePanel>();
        w.bar.readRoot = engine::SceneObject::CreateWith<engine::RectTransform>(
            "readRoot", Ref<engine::Transform>(read->GetTransform()));
        w.bar.sld = engine::SceneObject::CreateWith<engine::RectTransform>(
                        "sld", Ref<engine::Transform>(w.bar.readRoot->GetTransform()))
                        ->AddComponent<engine::Slider>();
        w.bar.panel->sld = w.bar.sld;
        w.bar.panel->readRoot = w.bar.readRoot;
        w.role->headPanel->readablePanel = w.bar.panel;
        // Comes after the head panel and the bar are attached, because the escaper's reads are
        // expected to hold this very panel.
        w.role->OnCreate(MakeModel(side, index));
        StepFrames(1);
        // Waits until the role can jump, for at most 30 frames (1 s), so that a test does not
        // start with a role still settling. A role without a jumpCtrler does not wait.
        for (int i = 0; i < 30 && w.role->jumpCtrler && !w.role->jumpCtrler->canJump(); ++i) StepFrames(1);
        return w;
    }
    // A second escaper in the same test needs another index; the tests give the mate 1.
    WithBar Escaper(Vector3 at = {0, 0, 0}, int index = 0) { return Role(at, Lineup::Escaper, index); }
    // The default place is 6 units from the default escaper and out of its range, so a test can
    // bring the hunter in after the fall, when an entry counts.
    WithBar Hunter(Vector3 at = {0, 0, 6}) { return Role(at, Lineup::Hunter); }

    static Ref<EscaperBeCatchReadable> CatchOf(const Built& b) {
        return b.role->Owner().GetComponent<EscaperBeCatchReadable>();
    }
    static Ref<EscaperBeSaveReadable> SaveOf(const Built& b) {
        return b.role->Owner().GetComponent<EscaperBeSaveReadable>();
    }

    void KnockDown(const Built& b) {
        // Far more than needed to empty the health, which is held at 0: the tests read exactly 0
        // afterwards. The step that follows lets the fall take effect.
        b.role->SetHP(-100000);
        StepFrames(1);
    }
    // Puts the role at at and lets the physics tell the ranges.
    void MoveTo(const Built& b, Vector3 at) {
        b.role->Owner().GetTransform().Position(at);
        StepFrames(2);
    }
    // Stand and Walk send just the input events and do not move the role, while MoveTo() moves it
    // without any input. A read therefore needs both: being in range and a Stand() after that.
    static void Stand(const Built& b) { b.input->OnMoveEnd(); }
    static void Walk(const Built& b) { b.input->OnMoveStart(); }
    // Asks the role's own list, comparing by address, so two reads on the same escaper are told
    // apart.
    static bool Lists(const RoleBase& role, const IReadableItem& item) {
        for (const auto& read : role.reads)
            if (read.Get() == &item) return true;
        return false;
    }
    // Compares the whole list, so it also fails if the hunter drags somebody else besides this
    // escaper.
    static bool Drags(const Built& hunter, const Built& escaper) {
        return hunter.role->beDragers == std::vector<Ref<RoleBase>>{escaper.role};
    }
};

TEST_F(EscaperReadableTest, AnEscaperCarriesARescueThenACatchReadableOffWhileItStands) {
    WithBar e = Escaper();
    std::vector<Ref<EscaperReadable>> readables;
    // The order matters to the checks below: the rescue comes first and the catch second.
    e.role->Owner().GetComponents<EscaperReadable>(readables);
    ASSERT_EQ(readables.size(), 2u);
    EXPECT_TRUE(RefCast<EscaperBeSaveReadable>(readables[0]));
    EXPECT_TRUE(RefCast<EscaperBeCatchReadable>(readables[1]));
    for (const auto& r : readables) {
        EXPECT_EQ(r->owner, e.role);
        EXPECT_EQ(r->panel, e.bar.panel);
        EXPECT_FALSE(r->readCld);
        EXPECT_FLOAT_EQ(r->time, 1);
        EXPECT_TRUE(r->disableTrigger);
    }
    EXPECT_FALSE(e.bar.readRoot->ActiveSelf());
    KnockDown(e);
    // The fall is what opens both reads.
    for (const auto& r : readables) EXPECT_FALSE(r->disableTrigger);
    WithBar h = Hunter();
    std::vector<Ref<EscaperReadable>> none;
    h.role->Owner().GetComponents<EscaperReadable>(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(EscaperReadableTest, AHunterStandingStillBesideItForOneSecondDragsIt) {
    WithBar e = Escaper();
    WithBar h = Hunter();
    KnockDown(e);
    MoveTo(h, {0.6f, 0, 0});
    ASSERT_TRUE(Lists(*h.role, *CatchOf(e)));
    EXPECT_FALSE(Lists(*h.role, *SaveOf(e))) << "the rescue admits escapers only";
    Stand(h);
    // Half of the 1 s read gives 0.5 on the bar; the tolerance of 0.05 is one and a half frames.
    AdvanceSeconds(0.5);
    EXPECT_TRUE(e.bar.readRoot->ActiveSelf());
    EXPECT_NEAR(e.bar.sld->Value(), 0.5f, 0.05f);
    EXPECT_TRUE(h.role->beDragers.empty());
    // 1.05 s in all, just past the end of the read.
    AdvanceSeconds(0.55);
    EXPECT_TRUE(Drags(h, e));
    EXPECT_TRUE(Active(e, Buff::Type::BeDrag));
    EXPECT_FALSE(e.bar.readRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(e.bar.sld->Value(), 0);
    EXPECT_TRUE(CatchOf(e)->disableTrigger) << "caught once until it stands up and falls again";
    EXPECT_FALSE(Lists(*h.role, *CatchOf(e)));
    EXPECT_FALSE(SaveOf(e)->disableTrigger) << "a caught escaper may still be rescued";
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(EscaperReadableTest, MovingBeforeOneSecondThrowsTheProgressAway) {
    WithBar e = Escaper();
    WithBar h = Hunter();
    KnockDown(e);
    MoveTo(h, {0.6f, 0, 0});
    Stand(h);
    AdvanceSeconds(0.6);
    Walk(h);
    EXPECT_FLOAT_EQ(e.bar.sld->Value(), 0);
    EXPECT_FALSE(e.bar.readRoot->ActiveSelf());
    Stand(h);
    // 0.6 s before the move and 0.6 s after it would make 1.2 s together, so a progress that was
    // kept would have caught the escaper here.
    AdvanceSeconds(0.6);
    EXPECT_TRUE(h.role->beDragers.empty()) << "a new read needs its full second";
    // The second read alone has now run for 1.1 s.
    AdvanceSeconds(0.5);
    EXPECT_TRUE(Drags(h, e));
}

TEST_F(EscaperReadableTest, ATeamMateStandingStillBesideItForOneSecondRevivesItWithFiftyHp) {
    struct Case {
        const char* name;
        bool mateDown;  // the rescuer is knocked down too
    };
    for (const Case& c : {Case{"a standing team-mate", false}, Case{"a knocked-down team-mate", true}}) {
        SCOPED_TRACE(c.name);
        WithBar e = Escaper({0, 0, 0}, 0);
        WithBar mate = Escaper({0, 0, -5}, 1);
        // Falls first and 5 units away, so it is a knocked-down role that enters the other's
        // range. Being down does not bar it from rescuing.
        if (c.mateDown) KnockDown(mate);
        KnockDown(e);
        MoveTo(mate, {-0.6f, 0, 0});
        ASSERT_TRUE(Lists(*mate.role, *SaveOf(e)));
        EXPECT_FALSE(Lists(*mate.role, *CatchOf(e))) << "the catch admits hunters only";
        Stand(mate);
        AdvanceSeconds(0.9);
        EXPECT_EQ(e.role->model->hp.Value(), 0);
        EXPECT_TRUE(e.bar.readRoot->ActiveSelf());
        // The checks sit on both sides of 1 s: nothing has happened at 0.9 s, and the rescue is
        // done at 1.05 s.
        AdvanceSeconds(0.15);
        EXPECT_EQ(e.role->model->hp.Value(), 50);
        EXPECT_EQ(StatusOf(e), Role::Status::Alive);
        EXPECT_FALSE(e.role->model->isHpZero.Value());
        EXPECT_TRUE(SaveOf(e)->disableTrigger);
        EXPECT_TRUE(CatchOf(e)->disableTrigger);
        EXPECT_FLOAT_EQ(e.bar.sld->Value(), 0) << "the bar is at 0 for the next time";
        EXPECT_FALSE(e.bar.readRoot->ActiveSelf());
        EXPECT_FALSE(Lists(*mate.role, *SaveOf(e)));
        // The next case puts new roles with the same indices in the same places, so the old ones
        // are taken out of play first.
        e.role->Owner().SetActive(false);
        mate.role->Owner().SetActive(false);
        StepFrames(1);
    }
}

TEST_F(EscaperReadableTest, TheRescueNeverAdmitsItsOwner) {
    WithBar e = Escaper();
    WithBar mate = Escaper({0, 0, -5}, 1);
    KnockDown(e);
    // The admission alone, whatever reaches the range.
    EXPECT_FALSE(SaveOf(e)->InOutFilter(*e.role, true));
    // Goes past the physics and calls the entry directly, so the refusal is shown to come from the
    // admission rule itself.
    EXPECT_FALSE(SaveOf(e)->OnRoleEnter(*e.role));
    EXPECT_FALSE(Lists(*e.role, *SaveOf(e)));
    EXPECT_TRUE(SaveOf(e)->InOutFilter(*mate.role, true));
    // A real knocked-down role standing in its own range: its own colliders never reach it either.
    Stand(e);
    // Twice the read time, so an escaper able to rescue itself would be up again.
    AdvanceSeconds(2);
    EXPECT_TRUE(SaveOf(e)->enterRoles.empty());
    EXPECT_TRUE(e.role->reads.empty());
    EXPECT_EQ(e.role->model->hp.Value(), 0);
    EXPECT_EQ(StatusOf(e), Role::Status::Knocked);
}

TEST_F(EscaperReadableTest, ARoleAlreadyBesideItWhenItFallsMustStepOutAndBackIn) {
    WithBar e = Escaper();
    // Already 0.6 units away while the escaper still stands, the distance at which the other tests
    // enter the range.
    WithBar h = Hunter({0.6f, 0, 0});
    StepFrames(2);
    KnockDown(e);
    StepFrames(2);
    EXPECT_FALSE(Lists(*h.role, *CatchOf(e)));
    Stand(h);
    // Standing still for longer than a read changes nothing, because the hunter never entered
    // after the fall.
    AdvanceSeconds(1.5);
    EXPECT_TRUE(h.role->beDragers.empty());
    Walk(h);
    // Out and back in, with physics steps at each end, makes a new entry. The hunter then still
    // has to stand again to start its read.
    MoveTo(h, {0, 0, 6});
    MoveTo(h, {0.6f, 0, 0});
    ASSERT_TRUE(Lists(*h.role, *CatchOf(e)));
    Stand(h);
    AdvanceSeconds(1.1);
    EXPECT_TRUE(Drags(h, e));
}

TEST_F(EscaperReadableTest, StandingUpLetsEveryoneOutSoNobodyReadsItFromAfarLater) {
    WithBar e = Escaper();
    WithBar h = Hunter();
    WithBar mate = Escaper({0, 0, -5}, 1);
    KnockDown(e);
    MoveTo(h, {0.6f, 0, 0});
    MoveTo(mate, {-0.6f, 0, 0});
    ASSERT_TRUE(Lists(*h.role, *CatchOf(e)));
    Stand(mate);
    // The mate's lead of 0.3 s lets the rescue end at 1 s, when the hunter has read for 0.7 s. At
    // the checks, 1.05 s in, the hunter's read would be at 0.75 s and still unfinished.
    AdvanceSeconds(0.3);
    Stand(h);
    AdvanceSeconds(0.75);  // the rescue ends while the hunter's read, started later, still runs
    ASSERT_EQ(e.role->model->hp.Value(), 50);
    EXPECT_TRUE(h.role->beDragers.empty()) << "a standing escaper is not caught";
    EXPECT_FALSE(Lists(*h.role, *CatchOf(e)));
    EXPECT_TRUE(CatchOf(e)->enterRoles.empty());
    // The hunter walks away while the range is off (its leaving unheard), and the escaper falls again.
    Walk(h);
    MoveTo(h, {0, 0, 8});
    KnockDown(e);
    // If the hunter had stayed in the list when the escaper stood up, this would start a read from
    // 8 units away and drag it after 1 s.
    Stand(h);
    AdvanceSeconds(1.5);
    EXPECT_TRUE(h.role->beDragers.empty()) << "nobody catches it from 8 units away";
}

TEST_F(EscaperReadableTest, ADeadOrExitedEscaperIsNeitherCaughtNorRescued) {
    struct Case {
        const char* name;
        // The way out of the match is a call on the role, so the same steps run for a kill and for
        // an exit.
        std::function<void(RoleBase&)> leave;
        Role::Status status;
        bool midRead;  // it leaves while the reads run
    };
    const Case cases[] = {
        {"killed", [](RoleBase& r) { r.OnKill(); }, Role::Status::Dead, false},
        {"exited", [](RoleBase& r) { r.OnExit(); }, Role::Status::Exited, false},
        {"killed while read", [](RoleBase& r) { r.OnKill(); }, Role::Status::Dead, true},
        {"exited while read", [](RoleBase& r) { r.OnExit(); }, Role::Status::Exited, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithBar e = Escaper({0, 0, 0}, 0);
        WithBar h = Hunter();
        WithBar mate = Escaper({0, 0, -5}, 1);
        KnockDown(e);
        MoveTo(h, {0.6f, 0, 0});
        MoveTo(mate, {-0.6f, 0, 0});
        ASSERT_TRUE(Lists(*h.role, *CatchOf(e)));
        ASSERT_TRUE(Lists(*mate.role, *SaveOf(e)));
        if (c.midRead) {
            Stand(h);
            Stand(mate);
            // Half of the 1 s read, so both reads are under way when the escaper leaves.
            AdvanceSeconds(0.5);
        }
        c.leave(*e.role);
        // Checked without stepping a frame: both roles must be let out by the leaving itself and
        // not by a later physics step.
        EXPECT_FALSE(Lists(*h.role, *CatchOf(e)));
        EXPECT_FALSE(Lists(*mate.role, *SaveOf(e)));
        // A fresh attempt by both, given 1.5 s, must not catch or revive an escaper that has left.
        Stand(h);
        Stand(mate);
        AdvanceSeconds(1.5);
        EXPECT_TRUE(h.role->beDragers.empty());
        EXPECT_EQ(e.role->model->hp.Value(), 0);
        EXPECT_EQ(StatusOf(e), c.status);
        EXPECT_EQ(Failures(), 0u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Exception));
        // Clears the stage for the next case, which uses the same places and indices.
        for (const Built* b : {&e, &h, &mate}) b->role->Owner().SetActive(false);
        StepFrames(1);
    }
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
