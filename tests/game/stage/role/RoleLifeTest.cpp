/*
 * Checks a role's life from a change of HP, through being knocked down, dragged, locked and
 * revived, to leaving play dead or exited. The tests act through calls such as SetHP, SetDrag,
 * ReleaseAllDrags, OnKill and OnExit. They read the outcome from the role's model, its buffs and,
 * where the order matters, a journal filled by listeners on that model. Timed effects are checked
 * by advancing the fixture's clock to just before and just after they fall due. Table rows build
 * their own role, because a status such as Dead cannot be taken back.
 */
#include "tests/game/stage/support/LifeFixture.h"
#include "game/stage/buff/BeDrag.h"
#include "game/stage/objects/ColliderMgr.h"
#include "framework/core/timer/Timer.h"
#include "engine/reflect/Enum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Type;
using Role::Status;

// The journal belongs to the fixture and not to a role, so listeners put on several roles in one
// test write into the same list; a test clears it to cut off what came before.
class RoleLifeTest : public LifeFixture {
protected:
    // Writes every change of hp, isHpZero and status of b into the journal, in the order they are heard.
    void Watch(const Built& b) {
        // Hooking on writes no line by itself: the table rows that expect an empty journal call
        // this after their last clear.
        Role::Model& m = *b.role->model;
        m.hp.On(IObservable<std::int32_t>::Handler(
            [this](std::int32_t nv, std::int32_t) { journal.push_back("hp " + std::to_string(nv)); }));
        m.isHpZero.On(IObservable<bool>::Handler(
            [this](bool nv, bool) { journal.push_back(std::string("isHpZero ") + (nv ? "true" : "false")); }));
        m.status.On(IObservable<Status>::Handler(
            [this](Status nv, Status) { journal.push_back("status " + engine::EnumName(nv)); }));
    }
    static bool Registered(const Ref<engine::Collider>& cld) {
        ColliderInfo info;
        return ColliderMgr::Instance().TryGet(cld, info);
    }
    std::vector<std::string> journal;
};

// One HP change: the changes that lead to the starting state, the change, and what it gives.
struct HpRow {
    std::string name;
    Lineup side;
    // Decides where the role is built: a knock-down gives an escaper CDCrawl inside a lock area
    // and Crawl outside it.
    bool inLockArea;
    std::vector<std::int32_t> before;  // SetHP calls that make the starting state
    // The amount handed to SetHP, not the HP that comes out: -50 on 200 gives 150. In the handlers
    // above, nv is the new value instead.
    std::int32_t nv;
    std::int32_t hp;
    Status status;
    bool hpZero;
    std::optional<Type> buff;          // the knock-down buff on afterwards, if any
    std::vector<std::string> journal;  // what the listeners hear of the change, in order
};

TEST_F(RoleLifeTest, SetHPFromAbove0AndFrom0) {
    // An escaper starts with 200 HP, and the changes in before build the less usual states. -170
    // leaves 30, so the next -50 would go 20 below 0 and has to stop there. -200 then 500 leaves
    // 500, as a revival skips the cap; the next heal of 1 meets the cap and gives 200 instead of
    // 501. INT32_MAX on top of 150 is more than 32 bits hold, so a plain sum could wrap to a
    // negative number and look like a knock-down.
    const std::vector<HpRow> rows = {
        {"damage", Lineup::Escaper, false, {}, -50, 150, Status::Alive, false, {}, {"hp 150"}},
        {"a heal is capped at maxhp", Lineup::Escaper, false, {-50}, 100, 200, Status::Alive, false, {}, {"hp 200"}},
        {"a heal at full HP tells nobody", Lineup::Escaper, false, {}, 10, 200, Status::Alive, false, {}, {}},
        {"a change of 0 from above 0", Lineup::Escaper, false, {-50}, 0, 150, Status::Alive, false, {}, {}},
        {"an escaper knocked down crawls; the hooks run before hp changes",
         Lineup::Escaper,
         false,
         {-170},
         -50,
         0,
         Status::Knocked,
         true,
         Type::Crawl,
         {"isHpZero true", "status Knocked", "hp 0"}},
        {"an escaper knocked down in a lock area is locked",
         Lineup::Escaper,
         true,
         {-170},
         -50,
         0,
         Status::Locking,
         true,
         Type::CDCrawl,
         {"isHpZero true", "status Knocked", "status Locking", "hp 0"}},
        {"exactly to 0",
         Lineup::Escaper,
         false,
         {},
         -200,
         0,
         Status::Knocked,
         true,
         Type::Crawl,
         {"isHpZero true", "status Knocked", "hp 0"}},
        {"a damage at 0 changes nothing",
         Lineup::Escaper,
         false,
         {-200},
         -10,
         0,
         Status::Knocked,
         true,
         Type::Crawl,
         {}},
        {"a change of 0 at 0", Lineup::Escaper, false, {-200}, 0, 0, Status::Knocked, true, Type::Crawl, {}},
        {"a revival from 0",
         Lineup::Escaper,
         false,
         {-200},
         50,
         50,
         Status::Alive,
         false,
         {},
         {"isHpZero false", "status Alive", "hp 50"}},
        {"a revival above maxhp is not capped",
         Lineup::Escaper,
         false,
         {-200},
         500,
         500,
         Status::Alive,
         false,
         {},
         {"isHpZero false", "status Alive", "hp 500"}},
        {"a revival in a lock area ends the lock",
         Lineup::Escaper,
         true,
         {-200},
         50,
         50,
         Status::Alive,
         false,
         {},
         {"isHpZero false", "status Alive", "hp 50"}},
        {"a heal above maxhp after a revival comes down to maxhp",
         Lineup::Escaper,
         false,
         {-200, 500},
         1,
         200,
         Status::Alive,
         false,
         {},
         {"hp 200"}},
        {"the extremes neither wrap nor overflow",
         Lineup::Escaper,
         false,
         {},
         INT32_MIN,
         0,
         Status::Knocked,
         true,
         Type::Crawl,
         {"isHpZero true", "status Knocked", "hp 0"}},
        {"the largest heal does not wrap round to a knock-down",
         Lineup::Escaper,
         false,
         {-50},
         INT32_MAX,
         200,
         Status::Alive,
         false,
         {},
         {"hp 200"}},
        {"a hunter knocked down kneels",
         Lineup::Hunter,
         false,
         {},
         -250,
         0,
         Status::Knocked,
         true,
         Type::Kneel,
         {"isHpZero true", "status Knocked", "hp 0"}},
    };
    for (const HpRow& row : rows) {
        SCOPED_TRACE(row.name);
        Built b = MakeRole(row.inLockArea ? LockPoint() : Vector3(0, 0, -10), row.side);
        // Stops if the place is not what the row says, because the expected buff depends on it.
        // ASSERT leaves the whole test, so the rows after this one do not run either.
        ASSERT_EQ(Stage::IsInLockArea(*b.role), row.inLockArea);
        for (std::int32_t nv : row.before) b.role->SetHP(nv);
        // Cleared and hooked on only after the starting state is made, so the journal holds just
        // what the one tested change sets off.
        journal.clear();
        Watch(b);
        b.role->SetHP(row.nv);
        Role::Model& m = *b.role->model;
        EXPECT_EQ(m.hp.Value(), row.hp);
        EXPECT_EQ(m.status.Value(), row.status);
        EXPECT_EQ(m.isHpZero.Value(), row.hpZero);
        // An empty optional equals no buff type, so a row without a buff demands that these four
        // are off; a row with one demands that it is on and the other three are off.
        for (Type t : {Type::Crawl, Type::CDCrawl, Type::Kneel, Type::BeDrag})
            EXPECT_EQ(Active(b, t), row.buff == t) << engine::EnumName(t);
        EXPECT_EQ(journal, row.journal);
        // The destroyed role goes when the frame is stepped, before the next row builds its own.
        engine::Destroy(Ref<engine::SceneObject>(b.role->Owner()));
        StepFrames(1);
    }
}

TEST_F(RoleLifeTest, TheEscapersChainHitDraggedLockedKilled) {
    Built e = Escaper({0, 0, 0});
    Built h = Hunter({0, 0, 3});
    Ref<GoneNotingReadable> box = engine::SceneObject::Create("KeyBox")->AddComponent<GoneNotingReadable>();
    e.role->OnInItemRange(*box);
    Role::Model& m = *e.role->model;

    e.role->SetHP(-250);
    EXPECT_EQ(m.status.Value(), Status::Knocked);
    EXPECT_TRUE(Active(e, Type::Crawl));

    h.role->SetDrag(*e.role);
    EXPECT_EQ(m.status.Value(), Status::BeDrag);
    EXPECT_FALSE(Active(e, Type::Crawl)) << "the drag ended the crawl";
    // Exactly one hold may be on the jump gate after the switch from crawl to drag; a leftover one
    // would keep the gate shut after the drag.
    EXPECT_EQ(m.enableJump.closers(), 1);

    // The hunter walks into the lock area; the leash brings the escaper in behind it.
    for (int step = 1; step <= 20; ++step) {
        // The way to LockPoint is cut into twentieths with a frame after each, so the leash can
        // pull the escaper along; step 20 gives 20 / 20.0 and puts the hunter at LockPoint's x.
        h.role->GetTransform().Position({LockPoint().x * step / 20.0f, 0, 0});
        StepFrames(1);
    }
    EXPECT_NEAR(Apart(e, h), 1, 1e-3f);
    // Has to hold before the release: where the escaper is at that moment decides between a lock
    // and a plain crawl.
    ASSERT_TRUE(Stage::IsInLockArea(*e.role));

    h.role->ReleaseAllDrags();
    EXPECT_EQ(h.role->dragingCount(), 0);
    EXPECT_EQ(m.status.Value(), Status::Locking);
    EXPECT_TRUE(Active(e, Type::CDCrawl));
    // One less than the 5 that a release outside a lock area leaves untouched, so a lock uses up
    // one.
    EXPECT_EQ(m.lockTime.Value(), 4);

    // Advancing 59.8 s and then 0.4 s puts the checks at 59.8 s and 60.2 s, on both sides of a
    // lock of 60 s.
    AdvanceSeconds(59.8);
    EXPECT_EQ(m.status.Value(), Status::Locking);
    AdvanceSeconds(0.4);
    EXPECT_EQ(m.status.Value(), Status::Dead);
    EXPECT_TRUE(m.isDead.Value());
    EXPECT_FALSE(e.role->Owner().ActiveSelf()) << "switched off, not destroyed";
    EXPECT_TRUE(e.role);
    EXPECT_FALSE(Registered(e.cc)) << "its colliders are unregistered";
    EXPECT_FALSE(Registered(e.range));
    // Comparing the whole list, not searching it, also shows that the readable was told only once.
    EXPECT_EQ(box->gone, std::vector<std::string>{e.role->Owner().Name()}) << "the readable in range was told";
    EXPECT_TRUE(e.role->reads.empty());
    for (const auto& [kind, buff] : e.role->buffs->Items()) EXPECT_FALSE(buff->isOn.Value()) << engine::EnumName(kind);
    EXPECT_EQ(Failures(), 0u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// A dragged escaper is at 0 HP, so the SetHP(50) below is a revival. It ends the drag's effects on
// the escaper although the hunter still holds on. The two sides let go at different moments: buff,
// gates and speed at the rescue, the hunter's count at the release.
TEST_F(RoleLifeTest, ARescueWhileDraggedStandsTheEscaperUpWithoutACrawl) {
    Built e = Escaper({0, 0, 0});
    Built h = Hunter({0, 0, 3});
    e.role->SetHP(-250);
    h.role->SetDrag(*e.role);
    e.role->SetHP(50);  // a team-mate's rescue read
    Role::Model& m = *e.role->model;
    EXPECT_EQ(m.status.Value(), Status::Alive);
    EXPECT_EQ(m.hp.Value(), 50);
    for (Type t : {Type::Crawl, Type::CDCrawl, Type::BeDrag}) EXPECT_FALSE(Active(e, t)) << engine::EnumName(t);
    EXPECT_EQ(m.enableJump.closers() + m.enableAttack.closers() + m.enableMove.closers(), 0);
    EXPECT_NEAR(m.moveSpeed.Value(), 4, 1e-3f);
    EXPECT_EQ(h.role->dragingCount(), 1) << "kept until the hunter lets go";
    h.role->ReleaseAllDrags();
    EXPECT_EQ(m.status.Value(), Status::Alive) << "the inactive drag's removal changes nothing";
    EXPECT_FALSE(Active(e, Type::Crawl));
}

TEST_F(RoleLifeTest, AReleaseOutsideALockAreaGivesACrawl) {
    Built e = Escaper({0, 0, 0});
    Built h = Hunter({0, 0, 3});
    e.role->SetHP(-250);
    h.role->SetDrag(*e.role);
    h.role->ReleaseAllDrags();
    EXPECT_EQ(StatusOf(e), Status::Knocked);
    EXPECT_TRUE(Active(e, Type::Crawl));
    EXPECT_EQ(e.role->model->lockTime.Value(), 5);
}

TEST_F(RoleLifeTest, TheHuntersChainKneelFiveSecondsThenFullHP) {
    Built h = Hunter();
    Role::Model& m = *h.role->model;
    h.role->SetHP(-1000);
    EXPECT_EQ(m.status.Value(), Status::Knocked);
    EXPECT_FALSE(m.enableMove.Value());
    EXPECT_FLOAT_EQ(m.moveSpeed.Value(), 0);
    // The checks at 4.9 s and 5.1 s lie around the 5 s kneel: at the first, HP is still 0; at the
    // second it is already at maxhp, with no partial healing in between being expected.
    AdvanceSeconds(4.9);
    EXPECT_EQ(m.hp.Value(), 0);
    AdvanceSeconds(0.2);
    EXPECT_EQ(m.hp.Value(), m.maxhp);
    EXPECT_EQ(m.status.Value(), Status::Alive);
    EXPECT_FALSE(m.isHpZero.Value());
    EXPECT_TRUE(m.enableMove.Value());
    EXPECT_TRUE(m.enableJump.Value());
    EXPECT_TRUE(m.enableAttack.Value());
    EXPECT_NEAR(m.moveSpeed.Value(), 4, 1e-3f);
}

TEST_F(RoleLifeTest, ExitAndKillSetTheirFlagsAndStatusThenTakeTheRoleOutOfPlay) {
    struct Row {
        std::string name;
        void (RoleBase::*leave)();
        Status status;
        bool dead, exit;
    };
    const std::vector<Row> rows = {{"kill", &RoleBase::OnKill, Status::Dead, true, false},
                                   {"exit", &RoleBase::OnExit, Status::Exited, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Built e = Escaper();
        Watch(e);
        e.role->model->isDead.On(IObservable<bool>::Handler([this](bool nv, bool) { journal.push_back("isDead"); }));
        e.role->model->isExit.On(IObservable<bool>::Handler([this](bool nv, bool) { journal.push_back("isExit"); }));
        journal.clear();
        (e.role.Get()->*row.leave)();
        // The exact list fixes the order: the flag changes first, so whoever hears the status can
        // already read isDead or isExit. It also shows that leaving play leaves hp and isHpZero as
        // they are.
        EXPECT_EQ(journal,
                  (std::vector<std::string>{row.dead ? "isDead" : "isExit", "status " + engine::EnumName(row.status)}));
        EXPECT_FALSE(e.role->Owner().ActiveSelf());
        EXPECT_FALSE(Registered(e.cc));
        EXPECT_TRUE(e.role->hasLeft());
    }
}

// A final status stays final: nothing a role that has left play is offered changes it.
TEST_F(RoleLifeTest, DeadAndExitedRolesAreNeverKnockedDraggedCrawledOrKilledAgain) {
    struct Leave {
        std::string name;
        void (RoleBase::*leave)();
        Status status;
    };
    struct Offer {
        std::string name;
        std::function<void(Built& role, Built& hunter)> call;
    };
    const std::vector<Leave> leaves = {{"dead", &RoleBase::OnKill, Status::Dead},
                                       {"exited", &RoleBase::OnExit, Status::Exited}};
    // The crawl, the lock and the trap check their own return value: SetBuff must give nullptr for
    // a role that has left play. The other offers show their refusal only through the checks after
    // the call.
    const std::vector<Offer> offers = {
        {"a damage", [](Built& e, Built&) { e.role->SetHP(-500); }},
        {"a heal", [](Built& e, Built&) { e.role->SetHP(50); }},
        {"a crawl", [](Built& e, Built&) { EXPECT_EQ(e.role->SetBuff(Type::Crawl), nullptr); }},
        {"a lock", [](Built& e, Built&) { EXPECT_EQ(e.role->SetBuff(Type::CDCrawl), nullptr); }},
        {"a trap", [](Built& e, Built&) { EXPECT_EQ(e.role->SetBuff(Type::Traped), nullptr); }},
        {"a drag", [](Built& e, Built& h) { h.role->SetDrag(*e.role); }},
        {"a kill", [](Built& e, Built&) { e.role->OnKill(); }},
        {"an exit", [](Built& e, Built&) { e.role->OnExit(); }},
    };
    Built h = Hunter({0, 0, 6});
    for (const Leave& leave : leaves) {
        for (const Offer& offer : offers) {
            SCOPED_TRACE(leave.name + ", then " + offer.name);
            Built e = Escaper();
            // Down to 100 of 200 first, so that neither HP offer could go unseen: a heal at full
            // HP is silent anyway, while here 50 would give 150 and -500 would give 0.
            e.role->SetHP(-100);
            (e.role.Get()->*leave.leave)();
            Role::Model& m = *e.role->model;
            journal.clear();
            Watch(e);
            offer.call(e, h);
            EXPECT_EQ(m.status.Value(), leave.status);
            EXPECT_EQ(m.hp.Value(), 100);
            EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);
            for (const auto& [kind, buff] : e.role->buffs->Items())
                EXPECT_FALSE(buff->isOn.Value()) << engine::EnumName(kind);
            EXPECT_EQ(h.role->dragingCount(), 0);
        }
    }
}

TEST_F(RoleLifeTest, BuffsEndWithoutFollowUpsWhenTheRoleLeavesPlay) {
    // A locked escaper that leaves by the exit is never killed by its old lock time.
    Built locked = Escaper(LockPoint());
    locked.role->SetHP(-250);
    ASSERT_TRUE(Active(locked, Type::CDCrawl));
    locked.role->OnExit();
    EXPECT_FALSE(Active(locked, Type::CDCrawl));
    // Longer than the 60 s of a lock, so a lock timer still running would have killed the escaper
    // by now and turned Exited into Dead.
    AdvanceSeconds(61);
    EXPECT_EQ(StatusOf(locked), Status::Exited);
    EXPECT_FALSE(locked.role->model->isDead.Value());

    // A dragged escaper that leaves play lets go of its leash and crawls no more.
    Built dragged = Escaper({0, 0, -6}, 1);
    Built h = Hunter({0, 0, -3});
    dragged.role->SetHP(-250);
    h.role->SetDrag(*dragged.role);
    // Read while the drag is on, since OnExit ends the buff and the id is needed afterwards to ask
    // whether that timer is gone.
    const int leash = static_cast<Buff::BeDrag&>(BuffOf(dragged, Type::BeDrag)).timer;
    dragged.role->OnExit();
    EXPECT_FALSE(Active(dragged, Type::BeDrag));
    EXPECT_FALSE(Active(dragged, Type::Crawl));
    EXPECT_FALSE(Timer::ContainsTimer(leash));
    h.role->ReleaseAllDrags();
    EXPECT_FALSE(Active(dragged, Type::Crawl)) << "the hunter's later release gives it no crawl either";
    EXPECT_EQ(StatusOf(dragged), Status::Exited);

    // A lock that runs out kills once, even though the kill itself ends the lock.
    Built once = Escaper(LockPoint() + Vector3(1, 0, 1), 2);
    int deaths = 0;
    // Adds 1 for a change to Dead and 0 for others; the final status alone could not tell one kill
    // from two.
    once.role->model->status.On(IObservable<Status>::Handler([&](Status nv, Status) { deaths += nv == Status::Dead; }));
    once.role->SetHP(-250);
    AdvanceSeconds(61);
    EXPECT_EQ(deaths, 1);
    EXPECT_NEAR(once.role->model->moveSpeed.Value(), 4, 1e-3f) << "the lock ended once: its slow-down taken back once";
    EXPECT_EQ(Failures(), 0u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Exception));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
