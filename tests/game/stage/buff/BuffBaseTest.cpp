/*
 * Checks how the buff base starts, ends, repeats, blocks and excludes buffs, on a dictionary built
 * from a type table of the test's own. One configurable class serves six kinds: its virtuals look
 * their answers up in a global rule map and its hooks write into a global journal, so a test fills
 * the map, applies and removes buffs, and compares the journal. A second class with fixed numbers
 * covers speed changes and animation. The rules must be in place before a buff is applied.
 */
#include "game/stage/buff/BuffBase.h"

#include "tests/game/stage/support/StageFixture.h"
#include "game/stage/buff/MoveState.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Enum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Base;
using Buff::Type;
using MST = Base::MulStartType;

// What a test kind says of itself, by kind.
struct KindRules {
    // The defaults describe the plainest buff: a repeat changes nothing, the negative cd means no
    // duration, nothing is blocked or excluded, and newcomers of other kinds live beside it.
    MST mul = MST::None;
    float cd = -1;
    std::optional<Base::TypeSet> block, exclude;
    // The active buff's answer when another kind arrives: KillSelf ends the active buff and lets
    // the newcomer in, KillOther turns the newcomer away.
    Base::BuffHandleResult onNew = Base::BuffHandleResult::BothAlive;
    bool closesMove = false;  // closes the role's move gate while on
};

// Global because CreateDict makes the buffs from the table, so a test has no constructor call
// through which to pass them rules.
std::map<Type, KindRules> kindRules;
std::vector<std::string> journal;

// An empty box becomes empty text, so a call without an argument is journaled as OnStart().
std::string Arg(const engine::Box& arg) { return arg.IsNone() ? "" : arg.As<std::string>(); }

// A kind that does what its rules say and writes every hook into the journal.
class TestBuff : public Base {
public:
    float cd() const override { return Rules().cd; }
    std::optional<TypeSet> block() const override { return Rules().block; }
    std::optional<TypeSet> exclude() const override { return Rules().exclude; }
    BuffHandleResult OnNewBuff(Type) override { return Rules().onNew; }
    MulStartType mulStartType() const override { return Rules().mul; }
    BOOST_DESCRIBE_CLASS(TestBuff, (Base), (), (), ())

protected:
    void OnInit() override {
        // Watching isOn puts the switch itself into the journal among the hooks, which shows that
        // OnStart runs before the buff counts as on and OnEnd after it counts as off.
        isOn.On(IObservable<bool>::Handler([this](bool nv, bool) { Write(nv ? "on" : "off"); }));
    }
    void OnStart(const engine::Box& arg) override {
        Write("OnStart(" + Arg(arg) + ")");
        if (Rules().closesMove) role->model->enableMove.Value(false);
    }
    void OnKill() override { Write("OnKill"); }
    void OnSetOff(const engine::Box& arg) override { Write("OnSetOff(" + Arg(arg) + ")"); }
    void OnTimesup() override { Write("OnTimesup"); }
    void OnEnd(const engine::Box& arg) override {
        Write("OnEnd(" + Arg(arg) + ")");
        if (Rules().closesMove) role->model->enableMove.Value(true);
    }
    void OnMultiple(bool on) override { Write(std::string("OnMultiple(") + (on ? "+" : "-") + ")"); }

private:
    // The map is read at every call, so rules assigned after CreateDict still apply. operator[]
    // adds default rules for a kind that has none; the reference is good until the map is cleared
    // or reassigned, so callers use it at once.
    const KindRules& Rules() const { return kindRules[type]; }
    void Write(const std::string& what) { journal.push_back(engine::EnumName(type) + "." + what); }
};
ENGINE_TYPE_NAME(TestBuff, "Orvane.PlayStage.testing.TestBuff")

// A move-state kind: a dash of +1 for 5 s.
class TestRush : public Buff::MoveState {
public:
    // With the base speed of 4 a multiplier of +1 gives 4 * (1 + 1) = 8. The repeat rule is not
    // overridden here; the inherited one restarts the duration.
    Role::AnimeState::MoveType moveType() const override { return Role::AnimeState::MoveType::Rush; }
    float moveMul() const override { return 1; }
    float cd() const override { return 5; }
    BOOST_DESCRIBE_CLASS(TestRush, (MoveState), (), (), ())
};
ENGINE_TYPE_NAME(TestRush, "Orvane.PlayStage.testing.TestRush")

class BuffBaseTest : public StageFixture {
protected:
    BuffBaseTest() {
        kindRules.clear();
        journal.clear();
        const engine::ClassEntry& test = registry.Add<TestBuff>();
        const engine::ClassEntry& rush = registry.Add<TestRush>();
        for (Type t : {Type::HighJump, Type::Traped, Type::Dress, Type::Dizzy, Type::Crawl, Type::Kneel})
            table[t] = &test;
        table[Type::Rushing] = &rush;
        Floor();
        a = MakeRole();
        a.role->buffs = Base::CreateDict(a.role, &table);
    }
    ~BuffBaseTest() override { kindRules.clear(); }

    Base* On(Type t, std::string arg = {}) {
        return a.role->SetBuff(t, arg.empty() ? engine::Box() : engine::Box(arg));
    }
    Base* Off(Type t, std::string arg = {}) {
        return a.role->SetBuffOff(t, arg.empty() ? engine::Box() : engine::Box(arg));
    }
    bool Active(Type t) const { return a.role->buffs->IsActive(t); }

    engine::ClassRegistry registry;
    Base::TypeTable table;
    Built a;
};

TEST_F(BuffBaseTest, TheDictionaryHoldsOneInitialisedInstanceOfEveryKindInKindOrder) {
    ASSERT_EQ(a.role->buffs->Count(), 7u);
    // This starts at the enum's zero value and the comparison below is strict, so the test also
    // requires the kinds in the dictionary to lie above zero.
    Type last{};
    for (const auto& [kind, buff] : a.role->buffs->Items()) {
        EXPECT_LT(static_cast<int>(last), static_cast<int>(kind));
        last = kind;
        EXPECT_EQ(buff->type, kind);
        EXPECT_EQ(buff->role, a.role);
        EXPECT_EQ(buff->dict, a.role->buffs.get());
        EXPECT_FALSE(buff->isOn.Value());
        EXPECT_EQ(buff->isOn.name, buff->_logHead + ".isOn");
    }
    EXPECT_EQ(a.role->buffs->Find(Type::Crawl)->_logHead, "Role.E0.buffs[Crawl]");
    EXPECT_EQ(On(Type::BeDrag), nullptr) << "a kind missing from the dictionary";
    EXPECT_EQ(Off(Type::BeDrag), nullptr);
}

// One rule: the kindRules of the kinds, the calls, and the journal they write.
struct Rule {
    std::string name;
    std::map<Type, KindRules> kindRules;
    std::vector<std::pair<bool, std::pair<Type, std::string>>> calls;  // (on?, (kind, arg))
    // False stands for a null result, meaning a refused newcomer. Removing a buff that is already
    // off still gives its instance.
    std::vector<bool> results;                                         // whether each call gave an instance
    std::vector<std::string> journal;
};

// In the Multiple case a starts the buff, b and c raise it two levels, two removals lower it
// again, the third ends it with x and the fourth finds it off and writes nothing. In the exclusion
// case HighJump meets Traped first and kills it, then meets Kneel and is refused, yet Traped stays
// ended.
TEST_F(BuffBaseTest, RulesOfStartEndRepeatBlockAndExclude) {
    const Base::TypeSet highJump{Type::HighJump};
    const std::vector<Rule> rules = {
        {"start and end order",
         {{Type::Traped, {}}},
         {{true, {Type::Traped, "a"}}, {false, {Type::Traped, "b"}}},
         {true, true},
         {"Traped.OnStart(a)", "Traped.on", "Traped.OnSetOff(b)", "Traped.off", "Traped.OnEnd(b)"}},
        {"None: already on changes nothing",
         {{Type::Traped, {.mul = MST::None}}},
         {{true, {Type::Traped, "a"}}, {true, {Type::Traped, "b"}}},
         {true, true},
         {"Traped.OnStart(a)", "Traped.on"}},
        {"Restart: a full end, then a fresh start",
         {{Type::Traped, {.mul = MST::Restart}}},
         {{true, {Type::Traped, "a"}}, {true, {Type::Traped, "b"}}},
         {true, true},
         {"Traped.OnStart(a)", "Traped.on", "Traped.OnSetOff()", "Traped.off", "Traped.OnEnd()", "Traped.OnStart(b)",
          "Traped.on"}},
        {"ResetCD: no second start",
         {{Type::Traped, {.mul = MST::ResetCD, .cd = 3}}},
         {{true, {Type::Traped, "a"}}, {true, {Type::Traped, "b"}}},
         {true, true},
         {"Traped.OnStart(a)", "Traped.on"}},
        {"Multiple: levels up and down, the last removal ends it",
         {{Type::Crawl, {.mul = MST::Multiple}}},
         {{true, {Type::Crawl, "a"}},
          {true, {Type::Crawl, "b"}},
          {true, {Type::Crawl, "c"}},
          {false, {Type::Crawl, ""}},
          {false, {Type::Crawl, ""}},
          {false, {Type::Crawl, "x"}},
          {false, {Type::Crawl, ""}}},
         {true, true, true, true, true, true, true},
         {"Crawl.OnStart(a)", "Crawl.on", "Crawl.OnMultiple(+)", "Crawl.OnMultiple(+)", "Crawl.OnMultiple(-)",
          "Crawl.OnMultiple(-)", "Crawl.OnSetOff(x)", "Crawl.off", "Crawl.OnEnd(x)"}},
        {"a block refuses the newcomer",
         {{Type::Kneel, {.block = highJump}}, {Type::HighJump, {}}},
         {{true, {Type::Kneel, ""}}, {true, {Type::HighJump, ""}}},
         {true, false},
         {"Kneel.OnStart()", "Kneel.on"}},
        {"exclusions before the blocking buff in kind order stay done",
         {{Type::Kneel, {.block = highJump}},
          {Type::Traped, {}},
          {Type::HighJump, {.exclude = Base::TypeSet{Type::Traped}}}},
         {{true, {Type::Traped, ""}}, {true, {Type::Kneel, ""}}, {true, {Type::HighJump, ""}}},
         {true, true, false},
         {"Traped.OnStart()", "Traped.on", "Kneel.OnStart()", "Kneel.on", "Traped.OnKill", "Traped.off",
          "Traped.OnEnd()"}},
        {"KillSelf ends the active buff, KillOther refuses the newcomer",
         {{Type::Traped, {.onNew = Base::BuffHandleResult::KillSelf}},
          {Type::Dress, {.onNew = Base::BuffHandleResult::KillOther}},
          {Type::Dizzy, {}}},
         {{true, {Type::Traped, ""}}, {true, {Type::Dizzy, ""}}, {true, {Type::Dress, ""}}, {true, {Type::Crawl, ""}}},
         {true, true, true, false},
         {"Traped.OnStart()", "Traped.on", "Traped.OnKill", "Traped.off", "Traped.OnEnd()", "Dizzy.OnStart()",
          "Dizzy.on", "Dress.OnStart()", "Dress.on"}},
        {"removing a buff that is off does nothing", {{Type::Traped, {}}}, {{false, {Type::Traped, ""}}}, {true}, {}},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.name);
        a.role->buffs = Base::CreateDict(a.role, &table);
        kindRules = rule.kindRules;
        // Cleared after the setup, so the comparison starts at the rule's first call.
        journal.clear();
        std::vector<bool> results;
        for (const auto& [on, call] : rule.calls)
            results.push_back((on ? On(call.first, call.second) : Off(call.first, call.second)) != nullptr);
        EXPECT_EQ(results, rule.results);
        EXPECT_EQ(journal, rule.journal);
    }
}

// The second half ends an application after 1 s and starts another. A timer left over from the
// ended one would fire 1 s later, so the check 1.5 s into the new one would catch it; at 2.1 s the
// new one has run out by itself.
TEST_F(BuffBaseTest, ADurationRunsOutOnceAndAnEarlyEndCancelsIt) {
    kindRules[Type::Traped] = {.mul = MST::Restart, .cd = 2};
    ASSERT_TRUE(On(Type::Traped));
    Base* traped = a.role->buffs->Find(Type::Traped);
    EXPECT_TRUE(traped->cdTimer.isRunning());
    AdvanceSeconds(2.05);
    EXPECT_FALSE(Active(Type::Traped));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Traped.OnTimesup"), 1);

    journal.clear();
    ASSERT_TRUE(On(Type::Traped));
    AdvanceSeconds(1);
    Off(Type::Traped);
    ASSERT_TRUE(On(Type::Traped));  // a fresh full duration
    AdvanceSeconds(1.5);
    EXPECT_TRUE(Active(Type::Traped)) << "the first application's end was cancelled";
    AdvanceSeconds(0.6);
    EXPECT_FALSE(Active(Type::Traped));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Traped.OnTimesup"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Traped.OnEnd()"), 2);
}

// The repeat comes at 3 s. Without a restart the buff would end at 5 s, yet it is still on at 6 s
// and ends 5 s after the repeat. Speed reads 8 both times; a second addition would show as 12.
TEST_F(BuffBaseTest, AResetCDKindRestartsItsDurationWithoutApplyingItsSpeedTwice) {
    ASSERT_TRUE(On(Type::Rushing));
    EXPECT_EQ(a.role->model->moveSpeed.Value(), 8);
    AdvanceSeconds(3);
    ASSERT_TRUE(On(Type::Rushing));
    EXPECT_EQ(a.role->model->moveSpeed.Value(), 8);
    AdvanceSeconds(3);
    EXPECT_TRUE(Active(Type::Rushing));
    AdvanceSeconds(2.1);
    EXPECT_FALSE(Active(Type::Rushing));
    EXPECT_EQ(a.role->model->moveSpeed.Value(), 4);
}

TEST_F(BuffBaseTest, AMoveStateBuffSetsItsFlagAndPlaysTheMoveStateAtStartAndAtEnd) {
    a.role->SetSkin(MakeSkin());
    Ref<engine::Animator> anr = a.role->anr;
    // Playing Idle before each call leaves the move state, so finding AnyMoveState afterwards
    // shows that this very call entered it.
    anr->Play("Idle");
    ASSERT_TRUE(On(Type::Rushing));
    EXPECT_TRUE(anr->GetBool("IsRush"));
    EXPECT_TRUE(anr->IsInState(0, "AnyMoveState"));
    anr->Play("Idle");
    Off(Type::Rushing);
    EXPECT_FALSE(anr->GetBool("IsRush"));
    EXPECT_TRUE(anr->IsInState(0, "AnyMoveState"));
}

TEST_F(BuffBaseTest, ADestroyedRoleTakesItsBuffsPendingEndsWithIt) {
    kindRules[Type::Traped] = {.cd = 1};
    ASSERT_TRUE(On(Type::Traped));
    engine::Destroy(Ref<engine::SceneObject>(a.role->Owner()));
    // The destruction is complete after this frame, so the journal is cleared after it and just
    // the hooks that run later count.
    StepFrames(1);
    journal.clear();
    AdvanceSeconds(1.5);
    EXPECT_TRUE(journal.empty()) << "no hook of a gone role's buff runs";
    EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BuffBaseTest, ABuffWithNoDurationStaysOnUntilRemoved) {
    ASSERT_TRUE(On(Type::Dress));
    AdvanceSeconds(30);
    EXPECT_TRUE(Active(Type::Dress));
    Off(Type::Dress);
    EXPECT_FALSE(Active(Type::Dress));
}

// Kneel makes one closer and the trap a second. After 2.1 s the trap's 2 s are over and one closer
// is left, so the gate stays shut until the kneel is removed.
TEST_F(BuffBaseTest, OverlappingClosersKeepTheGateClosedUntilTheLastEnds) {
    kindRules[Type::Traped] = {.cd = 2, .closesMove = true};
    kindRules[Type::Kneel] = {.closesMove = true};
    Role::Model& m = *a.role->model;
    ASSERT_TRUE(On(Type::Kneel));
    ASSERT_TRUE(On(Type::Traped));
    EXPECT_EQ(m.enableMove.closers(), 2);
    AdvanceSeconds(2.1);  // the trap ends during the kneel
    EXPECT_FALSE(Active(Type::Traped));
    EXPECT_FALSE(m.enableMove.Value());
    Off(Type::Kneel);
    EXPECT_TRUE(m.enableMove.Value());
    EXPECT_EQ(m.enableMove.closers(), 0);
}

// InstallTypes goes by the name a class is registered under, so a TestBuff added under the name of
// Dizzy counts as Dizzy and the other kinds are missing.
TEST_F(BuffBaseTest, TheKindsOfTheRunAreThoseRegisteredUnderTheirNames) {
    engine::ClassRegistry named;
    named.Add<TestBuff>("Orvane.PlayStage.Buff.Dizzy");
    Base::InstallTypes(named);
    EXPECT_EQ(Base::types().size(), 1u);
    EXPECT_EQ(Base::allTypes(), Base::TypeSet{Type::Dizzy});
    // Without this, later tests in the process would find a single kind. The checks above are
    // EXPECTs, so a failing one does not skip it.
    Base::InstallTypes(engine::ClassRegistry::Global());  // the run's kinds again
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
