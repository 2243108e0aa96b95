/*
 * Puts the run's own buff kinds on hunters and escapers and checks what they do to speeds, gates,
 * status, tint and animation, and what their end gives back. Two tests walk tables, one of the
 * kinds' own effects and one of which kinds refuse or end others; the rest follow a few kinds
 * closely or destroy a role or a scene under running buffs. A case makes its roles, applies buffs
 * with SetBuff, moves time with StepFrames or AdvanceSeconds and reads the model, the timers or
 * the drawn material.
 */
#include "tests/game/stage/support/LifeFixture.h"
#include "game/stage/buff/BeDrag.h"
#include "game/stage/buff/BeLoad.h"
#include "game/stage/buff/Dress.h"
#include "game/stage/buff/MiniCure.h"
#include "game/stage/buff/Rushing.h"
#include "game/shell/config/ConfigItemCardKinds.h"
#include "game/shell/model/ModelItemCard.h"
#include "framework/core/timer/Timer.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Enum.h"
#include "engine/render/RenderComponent.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Base;
using Buff::Type;
using MST = Base::MulStartType;
using Role::Status;

constexpr float kBaseSpeed = 4;     // the sides' built-in move speed
constexpr float kBaseJump = 0.15f;  // ... and jump speed

class BuffKindsTest : public LifeFixture {
protected:
    // A role of side with a skin (so its animator and renderer can be read), away from the lock area.
    Built Dressed(Lineup side, Vector3 at = {0, 0, -10}) {
        Built b = side == Lineup::Hunter ? Hunter(at) : Escaper(at);
        b.role->SetSkin(MakeSkin());
        return b;
    }
    static engine::Color TintOf(const Built& b) { return b.role->rdr->DrawnMaterial().tint; }
    // The destruction finishes with the next frame, so callers step a frame before they rely on
    // the role being gone.
    static void Gone(const Built& b) { engine::Destroy(Ref<engine::SceneObject>(b.role->Owner())); }
};

// Alpha is left out of the comparison; the three colour channels may differ by 0.001, which leaves
// room for rounding.
void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
}

// What a kind does while it is on; everything it changed is back once it has ended (but the status).
struct KindRow {
    Type type;
    Lineup side;
    float cd;  // seconds; -1: no duration
    MST mul;
    float moveMul;                 // added to the move-speed multiplier
    float jumpMul;                 // added to the jump-speed multiplier
    bool move, jump, attack;       // gates closed while on
    std::optional<Status> status;  // set at the start; none: unchanged (Alive)
    std::optional<engine::Color> tint;
    const char* animBool;  // the move state's animator flag, or null
};

// A role made for the row goes through a whole life: apply, check the changes, let the tint
// settle, end the buff and check that speeds, gates, tint and animator flag are back. A new role
// per row keeps one kind's leftovers out of the next.
TEST_F(BuffKindsTest, EveryKindsDurationSpeedGatesStatusAndTintAndWhatItsEndGivesBack) {
    using C = engine::Color;
    const std::vector<KindRow> rows = {
        {Type::Rushing, Lineup::Escaper, 5, MST::ResetCD, 0.3f, 0, false, false, false, {}, C::cyan, "IsRush"},
        {Type::HighJump, Lineup::Escaper, 10, MST::ResetCD, 0, 0.5f, false, false, false, {}, C::yellow, nullptr},
        {Type::Traped, Lineup::Escaper, 10, MST::ResetCD, -0.5f, 0, false, true, false, {}, C::red, "IsWalk"},
        {Type::Dress, Lineup::Escaper, 30, MST::Restart, 0, 0, false, false, false, {}, {}, nullptr},
        {Type::Dizzy, Lineup::Escaper, 10, MST::ResetCD, -0.5f, 0, false, true, false, {}, C::red, "IsWalk"},
        {Type::Crawl, Lineup::Escaper, -1, MST::None, -0.8f, 0, false, true, true, Status::Knocked, {}, "IsCrawl"},
        {Type::CDCrawl, Lineup::Escaper, 60, MST::None, -0.8f, 0, false, true, true, Status::Locking, {}, "IsCrawl"},
        {Type::Kneel, Lineup::Hunter, 5, MST::None, -100, 0, true, true, true, Status::Knocked, {}, "IsKneel"},
        {Type::BeDrag, Lineup::Escaper, -1, MST::None, -100, 0, false, true, true, Status::BeDrag, {}, "IsBeDrag"},
        {Type::MiniCure, Lineup::Escaper, -1, MST::Multiple, 0, 0, false, false, false, {}, {}, nullptr},
        {Type::Drive, Lineup::Escaper, 16, MST::ResetCD, 1, 0, false, true, true, {}, {}, "IsRush"},
        {Type::BeLoad, Lineup::Escaper, -1, MST::None, -100, 0, true, true, false, {}, {}, nullptr},
    };
    // The kinds come from the run's registry, so a new kind without a row stops the test here.
    ASSERT_EQ(rows.size(), Base::types().size()) << "a row for every kind of the run";
    Built other = Hunter({0, 0, 10});
    Ref<engine::SceneObject> disguise = engine::SceneObject::Create("Disguise");
    for (const KindRow& row : rows) {
        SCOPED_TRACE(engine::EnumName(row.type));
        Built b = Dressed(row.side);
        Role::Model& m = *b.role->model;
        engine::Box arg;
        if (row.type == Type::Dress) arg = disguise;
        if (row.type == Type::BeDrag || row.type == Type::BeLoad) arg = other.role;
        Base* buff = b.role->SetBuff(row.type, arg);
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ(Base::types().at(row.type)->Name(), "Orvane.PlayStage.Buff." + engine::EnumName(row.type));
        EXPECT_EQ(buff->_logHead, m.identity + ".buffs[" + engine::EnumName(row.type) + "]");
        EXPECT_TRUE(buff->isOn.Value());
        EXPECT_EQ(buff->mulStartType(), row.mul);
        EXPECT_EQ(buff->cdTimer.isRunning(), row.cd > 0);
        if (row.cd > 0) EXPECT_FLOAT_EQ(buff->cdTimer.countdown(), row.cd);
        // The max copies the floor at 0 that the model keeps: a multiplier of -100 would give 4 *
        // (1 - 100) = -396, and the speed reads 0. Crawl's -0.8 gives 0.8.
        EXPECT_NEAR(m.moveSpeed.Value(), std::max(0.0f, kBaseSpeed * (1 + row.moveMul)), 1e-3f);
        EXPECT_NEAR(m.jumpSpeed.Value(), kBaseJump * (1 + row.jumpMul), 1e-5f);
        EXPECT_EQ(m.enableMove.Value(), !row.move);
        EXPECT_EQ(m.enableJump.Value(), !row.jump);
        EXPECT_EQ(m.enableAttack.Value(), !row.attack);
        EXPECT_EQ(m.status.Value(), row.status.value_or(Status::Alive));
        if (row.animBool) EXPECT_TRUE(b.role->anr->GetBool(row.animBool));
        // These frames count toward the duration too. The later wait of row.cd therefore ends
        // about a third of a second past it, so a kind of 5 s is over by then.
        StepFrames(10);  // a third of a second: the tint is there
        ExpectColor(TintOf(b), row.tint.value_or(C::white));

        // The end: timed kinds run out (the lock, which kills, is taken off), the others are taken off.
        if (row.cd > 0 && row.type != Type::CDCrawl)
            AdvanceSeconds(row.cd);
        else
            b.role->SetBuffOff(row.type);
        EXPECT_FALSE(buff->isOn.Value());
        EXPECT_FALSE(buff->cdTimer.isRunning());
        EXPECT_NEAR(m.moveSpeed.Value(), kBaseSpeed, 1e-3f);
        EXPECT_NEAR(m.jumpSpeed.Value(), kBaseJump, 1e-5f);
        EXPECT_TRUE(m.enableMove.Value());
        EXPECT_TRUE(m.enableJump.Value());
        EXPECT_TRUE(m.enableAttack.Value());
        EXPECT_EQ(m.enableJump.closers() + m.enableMove.closers() + m.enableAttack.closers(), 0);
        if (row.animBool) EXPECT_FALSE(b.role->anr->GetBool(row.animBool));
        StepFrames(10);
        ExpectColor(TintOf(b), C::white);
        Gone(b);
        StepFrames(1);
    }
}

// Whether a newcomer may start while other kinds are on, and which of them it ends.
struct RuleRow {
    std::string name;
    Lineup side;
    std::vector<Type> on;  // applied first, in order
    Type newcomer;
    // Refused means that SetBuff gave null. The set below is compared whole, so a row also fails
    // when a kind it does not list stays on.
    bool refused;
    std::set<Type> activeAfter;  // every kind on after the newcomer's application
};

// Seven rows are written out; the blocks table adds 25 and Kneel three, so 35 cases run. In the
// second row Drive, Traped, MiniCure and BeLoad are on, and Crawl ends the first three and leaves
// the ride.
TEST_F(BuffKindsTest, BlocksAndExclusions) {
    std::vector<RuleRow> rows = {
        {"a trap ends the dash, the high jump and the disguise",
         Lineup::Escaper,
         {Type::Rushing, Type::HighJump, Type::Dress},
         Type::Traped,
         false,
         {Type::Traped}},
        {"a crawl ends everything but a ride",
         Lineup::Escaper,
         {Type::Drive, Type::Traped, Type::MiniCure, Type::BeLoad},
         Type::Crawl,
         false,
         {Type::Crawl, Type::BeLoad}},
        {"a crawl blocks a locked crawl", Lineup::Escaper, {Type::Crawl}, Type::CDCrawl, true, {Type::Crawl}},
        {"a crawl lets a ride start", Lineup::Escaper, {Type::Crawl}, Type::BeLoad, false, {Type::Crawl, Type::BeLoad}},
        {"a drag ends the crawl and the ride",
         Lineup::Escaper,
         {Type::Crawl, Type::BeLoad},
         Type::BeDrag,
         false,
         {Type::BeDrag}},
        {"a drag ends the locked crawl", Lineup::Escaper, {Type::CDCrawl}, Type::BeDrag, false, {Type::BeDrag}},
        {"a car and a trap go together",
         Lineup::Escaper,
         {Type::Drive},
         Type::Traped,
         false,
         {Type::Drive, Type::Traped}},
    };
    // Refusals: each blocker against each kind it holds off.
    const std::vector<std::pair<Type, std::vector<Type>>> blocks = {
        {Type::Traped, {Type::Rushing, Type::HighJump, Type::Dress}},
        {Type::Dizzy, {Type::Rushing, Type::HighJump, Type::Dress}},
        {Type::Drive, {Type::Rushing, Type::HighJump, Type::Dress}},
        {Type::Crawl, {Type::Traped, Type::Dizzy, Type::Rushing, Type::Drive, Type::MiniCure, Type::CDCrawl}},
        {Type::CDCrawl, {Type::Traped, Type::Dizzy, Type::Crawl, Type::Kneel}},
        {Type::BeDrag, {Type::Traped, Type::Dizzy, Type::Crawl, Type::CDCrawl, Type::MiniCure, Type::BeLoad}},
    };
    // Each pair becomes a row with one active blocker: the newcomer gets null and the blocker is
    // still the one kind on.
    for (const auto& [blocker, held] : blocks)
        for (Type t : held)
            rows.push_back({engine::EnumName(blocker) + " refuses " + engine::EnumName(t),
                            Lineup::Escaper,
                            {blocker},
                            t,
                            true,
                            {blocker}});
    for (Type t : {Type::Rushing, Type::HighJump, Type::Dress})
        rows.push_back({"Kneel refuses " + engine::EnumName(t), Lineup::Hunter, {Type::Kneel}, t, true, {Type::Kneel}});

    Built other = Hunter({0, 0, 10});
    Ref<engine::SceneObject> disguise = engine::SceneObject::Create("Disguise");
    // Dress takes a template, BeDrag and BeLoad a role, the rest an empty box. With an empty box
    // the disguise would have no clone and the drag no leash, though both buffs would still start.
    auto argFor = [&](Type t) -> engine::Box {
        if (t == Type::Dress) return disguise;
        if (t == Type::BeDrag || t == Type::BeLoad) return other.role;
        return {};
    };
    for (const RuleRow& row : rows) {
        SCOPED_TRACE(row.name);
        Built b = Dressed(row.side);
        // The order given matters: Traped would refuse Rushing if it came first. The ASSERT stops
        // the test when the starting set cannot be built, since the newcomer's result would then
        // mean nothing.
        for (Type t : row.on) ASSERT_NE(b.role->SetBuff(t, argFor(t)), nullptr) << engine::EnumName(t);
        EXPECT_EQ(b.role->SetBuff(row.newcomer, argFor(row.newcomer)) == nullptr, row.refused);
        std::set<Type> after;
        for (const auto& [kind, buff] : b.role->buffs->Items())
            if (buff->isOn.Value()) after.insert(kind);
        EXPECT_EQ(after, row.activeAfter);
        Gone(b);
        StepFrames(1);
    }
}

TEST_F(BuffKindsTest, TheCarAndTheTrapAddTheirSpeedsAndTheCrawlTakesTheirsBack) {
    Built b = Dressed(Lineup::Escaper);
    Role::Model& m = *b.role->model;
    ASSERT_TRUE(b.role->SetBuff(Type::Drive));
    ASSERT_TRUE(b.role->SetBuff(Type::Traped));
    // The multipliers are added up before they are applied: 1 + 1 - 0.5 = 1.5, so 4 becomes 6.
    EXPECT_NEAR(m.moveSpeed.Value(), kBaseSpeed * 1.5f, 1e-3f);
    EXPECT_EQ(m.enableJump.closers(), 2);
    ASSERT_TRUE(b.role->SetBuff(Type::Crawl));
    // Crawl ends both and their shares are given back, so its -0.8 alone counts: 4 * 0.2 = 0.8.
    // Shares left behind would give 4 * 0.7 = 2.8.
    EXPECT_NEAR(m.moveSpeed.Value(), kBaseSpeed * 0.2f, 1e-3f);
    EXPECT_EQ(m.enableJump.closers(), 1) << "only the crawl holds the jump";
    EXPECT_EQ(m.enableAttack.closers(), 1);
}

TEST_F(BuffKindsTest, ARepeatedApplicationOnlyRestartsTheDurationWhereTheKindSaysSo) {
    // (kind, seconds into its duration when applied again, remaining afterwards)
    const std::vector<std::pair<Type, float>> restarts = {
        {Type::Rushing, 5}, {Type::HighJump, 10}, {Type::Traped, 10}, {Type::Dizzy, 10}, {Type::Drive, 16}};
    // The repeat comes halfway, for Rushing at 2.5 s of 5. A duration that was not restarted would
    // show about 2.5 s left, far outside the 0.05 s tolerance.
    for (const auto& [type, cd] : restarts) {
        SCOPED_TRACE(engine::EnumName(type));
        Built b = Dressed(Lineup::Escaper);
        Role::Model& m = *b.role->model;
        Base* buff = b.role->SetBuff(type);
        const float speed = m.moveSpeed.Value(), jump = m.jumpSpeed.Value();
        AdvanceSeconds(cd / 2);
        EXPECT_EQ(b.role->SetBuff(type), buff);
        EXPECT_NEAR(buff->cdTimer.remainTime(), cd, 0.05f) << "full again";
        EXPECT_FLOAT_EQ(m.moveSpeed.Value(), speed) << "not added twice";
        EXPECT_FLOAT_EQ(m.jumpSpeed.Value(), jump);
        // Rushing and HighJump leave the jump gate open and the other three close it once, so at
        // most one closer fits them all; a repeat that applied the effects again would make two.
        EXPECT_LE(m.enableJump.closers(), 1);
        Gone(b);
        StepFrames(1);
    }

    Built hunter = Dressed(Lineup::Hunter);
    Base* kneel = hunter.role->SetBuff(Type::Kneel);
    AdvanceSeconds(2);
    // About 3 of the kneel's 5 s are left. Its repeat rule is None, so the second call returns the
    // same instance and touches neither the timer nor the move gate.
    const float remain = kneel->cdTimer.remainTime();
    EXPECT_EQ(hunter.role->SetBuff(Type::Kneel), kneel);
    EXPECT_FLOAT_EQ(kneel->cdTimer.remainTime(), remain) << "a kneel cannot be refreshed";
    EXPECT_EQ(hunter.role->model->enableMove.closers(), 1);
}

// The repeat rule is Restart, so the second SetBuff runs a full end and then a start on the same
// instance. An end shows the own skin again, so finding it hidden afterwards proves that the new
// start hid it.
TEST_F(BuffKindsTest, ANewDisguiseEndsTheOldOneAndStartsAfreshWhileTheOwnSkinStaysHidden) {
    Built b = Dressed(Lineup::Escaper);
    Ref<engine::SceneObject> first = engine::SceneObject::Create("Box");
    Ref<engine::SceneObject> second = engine::SceneObject::Create("Barrel");
    auto* dress = static_cast<Buff::Dress*>(b.role->SetBuff(Type::Dress, first));
    // A copy is needed, since the restart puts the second clone into dress->skin. A Ref to a
    // destroyed object tests false, which is how the check below sees that the first clone is
    // gone.
    Ref<engine::SceneObject> firstClone = dress->skin;
    ASSERT_TRUE(firstClone);
    EXPECT_EQ(firstClone->GetTransform().Parent(), b.role->body);
    EXPECT_FALSE(b.role->meshRoot->Owner().ActiveSelf());
    AdvanceSeconds(10);
    EXPECT_EQ(b.role->SetBuff(Type::Dress, second), dress);
    // The old clone's destruction finishes with this frame, which also takes a little of the new
    // 30 s; the 0.05 s tolerance on the remaining time covers it.
    StepFrames(1);
    EXPECT_FALSE(firstClone) << "the old clone is destroyed";
    ASSERT_TRUE(dress->skin);
    EXPECT_EQ(dress->skin->Name(), "Barrel(Clone)");
    EXPECT_FALSE(b.role->meshRoot->Owner().ActiveSelf());
    EXPECT_NEAR(dress->cdTimer.remainTime(), 30, 0.05f);
    AdvanceSeconds(30);
    EXPECT_FALSE(dress->isOn.Value());
    StepFrames(1);
    EXPECT_FALSE(dress->skin);
    EXPECT_TRUE(b.role->meshRoot->Owner().ActiveSelf());
}

// A disguise with nothing to wear (no template, or one destroyed) keeps the role's own skin, with an error.
TEST_F(BuffKindsTest, ADisguiseWithoutATemplateKeepsTheOwnSkin) {
    // This gives a box that holds a Ref whose object is destroyed, as opposed to a box with
    // nothing in it. Both must end up with the own skin showing.
    Ref<engine::SceneObject> gone = engine::SceneObject::Create("Gone");
    engine::Destroy(gone);
    StepFrames(1);
    for (const engine::Box& arg : {engine::Box{}, engine::Box(gone)}) {
        Built b = Dressed(Lineup::Escaper);
        log.Clear();
        auto* dress = static_cast<Buff::Dress*>(b.role->SetBuff(Type::Dress, arg));
        ASSERT_NE(dress, nullptr);
        EXPECT_FALSE(dress->skin);
        EXPECT_TRUE(b.role->meshRoot->Owner().ActiveSelf());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnStart: no disguise template, the own skin stays"));
        AdvanceSeconds(31);
        EXPECT_TRUE(b.role->meshRoot->Owner().ActiveSelf());
    }
}

TEST_F(BuffKindsTest, LockTimesShortenWithEveryLockDownToOneUnit) {
    Built b = Escaper(LockPoint());
    Role::Model& m = *b.role->model;
    // Each pair is the lock's seconds and the value of lockTime once it has started. One unit is
    // 15 s: 4 units give 60 s, 3 give 45 s, and so on until the value stays at 1 and the lock at
    // 15 s.
    const std::vector<std::pair<float, int>> locks = {{60, 4}, {45, 3}, {30, 2}, {15, 1}, {15, 1}, {15, 1}};
    for (std::size_t i = 0; i < locks.size(); ++i) {
        SCOPED_TRACE("lock " + std::to_string(i + 1));
        Base* lock = b.role->SetBuff(Type::CDCrawl);
        ASSERT_NE(lock, nullptr);
        EXPECT_FLOAT_EQ(lock->cdTimer.countdown(), locks[i].first);
        EXPECT_EQ(m.lockTime.Value(), locks[i].second);
        // The buff must be off before the next round, since CDCrawl's repeat rule is None and a
        // second call on a running lock would change nothing. The shortened time carries over to
        // the next lock.
        b.role->SetBuffOff(Type::CDCrawl);  // rescued
    }
    // The last lock runs out: the role is killed and leaves play.
    Base* lock = b.role->SetBuff(Type::CDCrawl);
    // The last lock runs 15 s: at 14.9 s it still holds, at 15.1 s it has run out and killed the
    // role.
    AdvanceSeconds(14.9);
    EXPECT_EQ(m.status.Value(), Status::Locking);
    AdvanceSeconds(0.2);
    EXPECT_FALSE(lock->isOn.Value());
    EXPECT_TRUE(m.isDead.Value());
    EXPECT_EQ(m.status.Value(), Status::Dead);
    EXPECT_FALSE(b.role->Owner().ActiveSelf());
    EXPECT_EQ(Failures(), 0u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

TEST_F(BuffKindsTest, TheLeashHoldsEachDraggedRoleAtItsSeatPlusOne) {
    Built hunter = Hunter({0, 0, 0});
    std::vector<Built> dragged;
    for (int i = 0; i < 3; ++i) {
        dragged.push_back(Escaper({-4.0f - i, 0, 8}, i));
        // SetHP adds its argument to the hp, so -1000 is more than enough to down the role before
        // it is dragged.
        dragged.back().role->SetHP(-1000);
        hunter.role->SetDrag(*dragged.back().role);
    }
    ASSERT_EQ(hunter.role->dragingCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto& drag = static_cast<Buff::BeDrag&>(BuffOf(dragged[i], Type::BeDrag));
        EXPECT_FLOAT_EQ(drag.dstc, i + 1.0f);
        // The squared length carries a slack of 0.1: for seat 0 it is 1.1, so the pull begins
        // beyond sqrt(1.1), about 1.049, and not exactly at 1. For seat 2 it is 9.1.
        EXPECT_FLOAT_EQ(drag.dstcSqr, (i + 1.0f) * (i + 1.0f) + 0.1f);
        EXPECT_EQ(drag.drager, hunter.role);
    }
    StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("seat " + std::to_string(i));
        EXPECT_NEAR(Apart(dragged[i], hunter), i + 1.0f, 1e-3f) << "pulled to its leash length";
    }
    // The hunter walks on: each is pulled along behind it, on the line between them.
    hunter.role->GetTransform().Position({10, 0, 0});
    StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("seat " + std::to_string(i));
        EXPECT_NEAR(Apart(dragged[i], hunter), i + 1.0f, 1e-3f);
        EXPECT_LT(dragged[i].role->GetTransform().Position().x, 10.0f);
    }
    // Within the leash (up to sqrt(dstc^2 + 0.1)) nothing pulls.
    const Vector3 near = hunter.role->GetTransform().Position() + Vector3(0, 0, -1.04f);
    dragged[0].role->GetTransform().Position(near);
    StepFrames(1);
    EXPECT_NEAR(Apart(dragged[0], hunter), 1.04f, 1e-3f);
}

TEST_F(BuffKindsTest, ADragWithoutADraggerRegistersNoLeash) {
    Built hunter = Hunter();
    Built gone = Hunter({8, 0, 6});
    const Ref<RoleBase> goneRole = gone.role;
    engine::Destroy(Ref<engine::SceneObject>(gone.role->Owner()));
    StepFrames(1);
    const std::vector<std::pair<std::string, engine::Box>> args = {
        {"no argument", {}}, {"a destroyed role", goneRole}, {"not a role", std::string("hunter")}};
    for (const auto& [name, arg] : args) {
        SCOPED_TRACE(name);
        Built b = Escaper({-6, 0, 0});
        // With no usable dragger the buff still starts, but no follow callback is registered:
        // timer stays at -1 and the role does not move over the next frames.
        auto* drag = static_cast<Buff::BeDrag*>(b.role->SetBuff(Type::BeDrag, arg));
        ASSERT_NE(drag, nullptr);
        EXPECT_FALSE(drag->drager);
        EXPECT_EQ(drag->timer, -1);
        const Vector3 at = b.role->GetTransform().Position();
        StepFrames(3);
        EXPECT_NEAR((b.role->GetTransform().Position() - at).magnitude(), 0, 1e-3f);
        b.role->SetBuffOff(Type::BeDrag, true);
        EXPECT_TRUE(Active(b, Type::Crawl)) << "let go, it crawls as ever";
        Gone(b);
        StepFrames(1);
    }
    // With a dragger the leash is a per-frame callback, cleared when the drag ends.
    Built b = Escaper({-6, 0, 0});
    auto* drag = static_cast<Buff::BeDrag*>(b.role->SetBuff(Type::BeDrag, hunter.role));
    // The id is copied because the end sets drag->timer back to -1; the copy lets the test ask the
    // Timer whether that callback is really gone.
    const int leash = drag->timer;
    EXPECT_TRUE(Timer::ContainsTimer(leash));
    b.role->SetBuffOff(Type::BeDrag);
    EXPECT_FALSE(Timer::ContainsTimer(leash));
    EXPECT_EQ(drag->timer, -1);
}

TEST_F(BuffKindsTest, TheMiniCureHealsEveryFifthOfASecondMoreForEveryStack) {
    Built b = Escaper();
    Role::Model& m = *b.role->model;
    // SetHP takes a change and not a new value, so -150 leaves 50 of 200.
    b.role->SetHP(-150);  // 50
    auto* cure = static_cast<Buff::MiniCure*>(b.role->SetBuff(Type::MiniCure));
    EXPECT_NE(cure->timer, -1);
    // A heal is 10 times one more than the level: 10 at level 0, 20 at level 1. This wait of 0.21
    // s passes the first 0.2 s tick, and each of the two waits of 0.2 s takes in one more, so the
    // hp goes 50, 60, 80, 90.
    AdvanceSeconds(0.21);
    EXPECT_EQ(m.hp.Value(), 60);
    b.role->SetBuff(Type::MiniCure);  // level 1: 20 a heal
    EXPECT_EQ(cure->multipleLv, 1);
    AdvanceSeconds(0.2);
    EXPECT_EQ(m.hp.Value(), 80);
    b.role->SetBuffOff(Type::MiniCure);  // back to level 0
    EXPECT_TRUE(cure->isOn.Value());
    AdvanceSeconds(0.2);
    EXPECT_EQ(m.hp.Value(), 90);
    const int interval = cure->timer;
    b.role->SetBuffOff(Type::MiniCure);
    EXPECT_FALSE(cure->isOn.Value());
    EXPECT_EQ(cure->timer, -1);
    EXPECT_FALSE(Timer::ContainsTimer(interval));
    AdvanceSeconds(1);
    EXPECT_EQ(m.hp.Value(), 90);
}

TEST_F(BuffKindsTest, TheDashUsesItsCardsNumbersAndShowsItsStreaksBehindTheRole) {
    Built b = Dressed(Lineup::Escaper);
    auto card = std::make_shared<Model::ItemCard::Rushing>();
    auto config = std::make_shared<Config::ItemCard::Rushing>();
    // The card's config replaces the dash's built-in 5 s and +0.3: the timer starts at 7 and the
    // speed is 4 * 1.6 = 6.4. Both numbers differ from the built-in ones, so falling back to those
    // would fail the checks.
    config->duration = 7;
    config->speedMul = 0.6f;
    card->tConfig = config;
    Base* rush = b.role->SetBuff(Type::Rushing, card);
    ASSERT_NE(rush, nullptr);
    EXPECT_FLOAT_EQ(rush->cdTimer.countdown(), 7);
    EXPECT_NEAR(b.role->model->moveSpeed.Value(), kBaseSpeed * 1.6f, 1e-3f);
    // The streaks are a child of the body, found by the clone's name. The reference is kept
    // because the object still exists after the dash and is merely inactive.
    Ref<engine::Transform> fx = b.role->body->Find("Buff_Rushing(Clone)");
    ASSERT_TRUE(fx) << "the streaks ride on the body";
    EXPECT_TRUE(fx->Owner().ActiveSelf());
    AdvanceSeconds(7.1);
    EXPECT_FALSE(rush->isOn.Value());
    EXPECT_NEAR(b.role->model->moveSpeed.Value(), kBaseSpeed, 1e-3f);
    EXPECT_FALSE(fx->Owner().ActiveSelf()) << "hidden when the dash ends";
}

TEST_F(BuffKindsTest, TheDashGoesOnWithoutItsEffect) {
    Built b = Dressed(Lineup::Escaper);
    // An assets root with nothing in it, for as long as the test runs.
    struct EmptyRoot {
        // Setting the root back in the destructor means that a failing ASSERT, which returns
        // early, cannot leave the empty root to later tests. The role is dressed before this
        // object exists, so its skin is not looked for here.
        EmptyRoot() {
            std::filesystem::create_directories(path);
            engine::Resources::Root(path);
        }
        ~EmptyRoot() {
            engine::Resources::Root(engine::Resources::DefaultRoot());
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        // The process id keeps test processes that run at the same time out of each other's
        // directory. The member is initialised before the constructor body uses it.
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("orvane-buff-kinds-no-assets-" + std::to_string(::getpid()));
    } root;
    Base* rush = b.role->SetBuff(Type::Rushing);
    ASSERT_NE(rush, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("[Load][Error]") + Buff::Rushing::FX_PATH));
    EXPECT_GT(b.role->model->moveSpeed.Value(), kBaseSpeed);
    AdvanceSeconds(rush->cd() + 0.1);
    EXPECT_FALSE(rush->isOn.Value());
    EXPECT_NEAR(b.role->model->moveSpeed.Value(), kBaseSpeed, 1e-3f);
}

TEST_F(BuffKindsTest, TintsOfSeveralBuffsAddUpOnTheOneMaterial) {
    Built b = Dressed(Lineup::Escaper);
    const engine::Color yellow = engine::Color::yellow;
    b.role->SetBuff(Type::Rushing);   // from white to cyan: red -1
    b.role->SetBuff(Type::HighJump);  // from white too, to yellow: green and blue down
    StepFrames(10);
    // Both changes start from white and are added: cyan takes red from 1 to 0, yellow brings green
    // and blue to its own values, so the sum is red 0 with yellow's green and blue.
    ExpectColor(TintOf(b), {0, yellow.g, yellow.b, 1});
    b.role->SetBuffOff(Type::HighJump);  // to white from what it finds: the sum of both changes is undone
    StepFrames(10);
    ExpectColor(TintOf(b), engine::Color::white);
}

TEST_F(BuffKindsTest, NothingOfADestroyedRolesBuffsRunsAfterIt) {
    Built hunter = Hunter();
    Built b = Dressed(Lineup::Escaper, {-4, 0, 0});
    b.role->SetBuff(Type::MiniCure);
    b.role->SetBuff(Type::HighJump);  // a tint
    b.role->SetHP(-1000);
    hunter.role->SetDrag(*b.role);
    auto* drag = static_cast<Buff::BeDrag*>(b.role->buffs->Find(Type::BeDrag));
    auto* cure = static_cast<Buff::MiniCure*>(b.role->buffs->Find(Type::MiniCure));
    const int leash = drag->timer, interval = cure->timer;
    ASSERT_TRUE(Timer::ContainsTimer(leash));
    EXPECT_FALSE(Timer::ContainsTimer(interval)) << "the drag ended the cure";
    // A downed and dragged role cannot keep a cure, so a second, healthy role supplies the running
    // interval, together with a duration and a tint.
    Built c = Dressed(Lineup::Escaper, {-8, 0, 0});
    c.role->SetBuff(Type::MiniCure);
    c.role->SetBuff(Type::Traped);  // a timer and a tint running
    const int cInterval = static_cast<Buff::MiniCure*>(c.role->buffs->Find(Type::MiniCure))->timer;
    // Without a tint running at this point, the zero count after the destruction would prove
    // nothing.
    ASSERT_GT(engine::Tweens::ActiveCount(), 0u);

    Gone(b);
    Gone(c);
    StepFrames(1);
    EXPECT_FALSE(Timer::ContainsTimer(leash));
    EXPECT_FALSE(Timer::ContainsTimer(cInterval));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "the tints went with their roles";
    AdvanceSeconds(12);
    EXPECT_EQ(Failures(), 0u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Exception));

    // The dragger goes before the dragged role: the leash finds nobody to follow and does nothing.
    Built d = Escaper({-4, 0, 4}, 1);
    d.role->SetHP(-1000);
    hunter.role->SetDrag(*d.role);
    Gone(hunter);
    StepFrames(3);
    EXPECT_EQ(Failures(), 0u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Exception));
}

TEST_F(BuffKindsTest, AnUnloadedSceneTakesEveryBuffsTimerLeashIntervalAndTintWithIt) {
    Built locked = Escaper(LockPoint());
    locked.role->SetHP(-1000);  // a lock time running
    Built hunter = Hunter({0, 0, 6});
    Built dragged = Escaper({-3, 0, 6}, 1);
    dragged.role->SetHP(-1000);
    hunter.role->SetDrag(*dragged.role);  // a leash
    Built kneeling = Hunter({6, 0, -6});
    kneeling.role->SetHP(-1000);  // a kneel that would heal it
    Built cured = Dressed(Lineup::Escaper, {-6, 0, -6});
    cured.role->SetBuff(Type::MiniCure);  // an interval
    cured.role->SetBuff(Type::Traped);    // a duration and a tint
    // The ids are copied now because the buffs that hold them go with the scene.
    const int leash = static_cast<Buff::BeDrag&>(BuffOf(dragged, Type::BeDrag)).timer;
    const int interval = static_cast<Buff::MiniCure&>(BuffOf(cured, Type::MiniCure)).timer;
    ASSERT_TRUE(Timer::ContainsTimer(leash));
    ASSERT_TRUE(Timer::ContainsTimer(interval));
    ASSERT_GT(engine::Tweens::ActiveCount(), 0u);

    // The source reports success without adding anything, so the load succeeds and replaces the
    // current scene with an empty one.
    GetEngine().Scenes().Source([](engine::Scene&) { return true; });  // an empty scene
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Empty"));
    StepFrames(1);
    EXPECT_FALSE(locked.role);
    EXPECT_FALSE(Timer::ContainsTimer(leash));
    EXPECT_FALSE(Timer::ContainsTimer(interval));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
    // The longest duration is the first lock's 60 s, so 70 s gives a pending end the time to fire
    // and show up among the failures.
    AdvanceSeconds(70);  // past every duration
    EXPECT_EQ(Failures(), 0u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Exception));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
