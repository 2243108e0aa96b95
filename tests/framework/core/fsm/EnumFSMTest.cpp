/*
 * Checks a state machine whose states are registered under enum members, and a variant whose
 * states also carry a context and an owner. ChangeState looks up the target, asks the current
 * state for leave, ends it, records the new state and type, and starts it; ChangeStateForce skips
 * the asking. Scripted states write each hook into a journal, so the tests can compare the exact
 * order, also for vetoes, nested switches and failing hooks. The context tests call Init before
 * registering, since it sets the type used as key.
 */
#include "framework/core/fsm/EnumFSM.h"

#include "framework/core/fsm/EnumFSM_Context.h"
#include "engine/base/Failure.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Empty is the zero value, which a new machine reports and a state has until its type is set.
enum class AI : int { Empty = 0, Walk = 1, Hunt = 2, Drag = 3 };
BOOST_DESCRIBE_ENUM(AI, Empty, Walk, Hunt, Drag)

using Journal = std::vector<std::string>;

// Writes every hook into a journal; hooks can be scripted.
class Recorder : public EnumFSM::State<AI> {
public:
    // The type has to be set before registration, because the machine files the state under it.
    Recorder(Journal& journal, AI member) : journal_(journal) { type = member; }

    bool allow = true;
    std::function<void()> onStart;
    std::function<void()> onEnd;

    bool CanSwitchTo(AI target) override {
        journal_.push_back(name() + ".CanSwitchTo(" + engine::EnumName(target) + ")");
        return allow;
    }
    void OnStart() override {
        journal_.push_back(name() + ".OnStart");
        if (onStart) onStart();
    }
    void OnUpdate() override { journal_.push_back(name() + ".OnUpdate"); }
    void OnEnd() override {
        journal_.push_back(name() + ".OnEnd");
        if (onEnd) onEnd();
    }

private:
    Journal& journal_;
};

// Notes each write of curStateType, and reports a fixed member so that IsCurState can be told apart from it.
class Machine : public EnumFSM::StateMachine<AI> {
public:
    explicit Machine(Journal& journal) : journal_(journal) {}
    AI curStateType() const override { return reported_; }

protected:
    void curStateType(AI value) override {
        journal_.push_back("type=" + engine::EnumName(value));
        // The base still has to store the value. The call is qualified because a plain one would
        // come back to this override.
        EnumFSM::StateMachine<AI>::curStateType(value);
    }

private:
    Journal& journal_;
    AI reported_ = AI::Drag;
};

// Holds a machine with three registered states that share one journal.
class EnumFSMTest : public ::testing::Test {
protected:
    EnumFSMTest() {
        // Drag is left out on purpose of the tests that need a member without a state.
        for (AI member : {AI::Empty, AI::Walk, AI::Hunt}) {
            auto state = std::make_shared<Recorder>(journal, member);
            states.push_back(state);
            EXPECT_TRUE(fsm.RegisterState(state));
        }
    }
    // Uses the member's number as index, which works because the constructor adds the states in
    // the order 0, 1, 2. Drag would be out of range.
    Recorder& StateOf(AI member) { return *states[static_cast<std::size_t>(member)]; }
    // Returns the entries so far and empties the journal, so each check sees only what happened
    // since the last one.
    Journal Take() {
        Journal taken = journal;
        journal.clear();
        return taken;
    }

    // Declared before the states, which keep a reference to it, so it is destroyed after them.
    Journal journal;
    EnumFSM::StateMachine<AI> fsm;
    std::vector<std::shared_ptr<Recorder>> states;
};

TEST_F(EnumFSMTest, ANewMachineHasNoState) {
    EnumFSM::StateMachine<AI> fresh;
    EXPECT_EQ(fresh.curState(), nullptr);
    EXPECT_EQ(fresh.curStateType(), AI::Empty);
    EXPECT_TRUE(journal.empty()) << "registering never switches";
}

TEST_F(EnumFSMTest, SwitchOrderIsLookupVetoEndThenStart) {
    Journal local;
    // Writes to a journal of its own, where the type changes appear between the states' hooks.
    Machine machine(local);
    auto a = std::make_shared<Recorder>(local, AI::Walk);
    auto b = std::make_shared<Recorder>(local, AI::Hunt);
    machine.RegisterState(a);
    machine.RegisterState(b);
    EXPECT_TRUE(machine.ChangeStateForce(AI::Walk));
    // No state was current, so there is no one to ask or to end.
    EXPECT_EQ(local, (Journal{"type=Walk", "Walk.OnStart"})) << "a first forced switch ends nothing";
    local.clear();

    b->onStart = [&] { EXPECT_EQ(machine.curState(), b.get()) << "current before its OnStart"; };
    EXPECT_TRUE(machine.ChangeState(AI::Hunt));
    EXPECT_EQ(local, (Journal{"Walk.CanSwitchTo(Hunt)", "Walk.OnEnd", "type=Hunt", "Hunt.OnStart"}));
    local.clear();

    EXPECT_TRUE(machine.ChangeState(AI::Hunt));
    EXPECT_EQ(local, (Journal{"Hunt.CanSwitchTo(Hunt)", "Hunt.OnEnd", "type=Hunt", "Hunt.OnStart"}))
        << "a self-switch runs end and start again";
    local.clear();

    EXPECT_FALSE(machine.ChangeState(AI::Drag));
    EXPECT_TRUE(local.empty()) << "an unregistered member is refused before the veto is asked";
    EXPECT_TRUE(machine.IsCurState(AI::Hunt)) << "the state's own type, not the overridden curStateType";
    // The override keeps reporting Drag although Hunt is current, which shows that IsCurState
    // doesn't go through it.
    EXPECT_EQ(machine.curStateType(), AI::Drag);
}

TEST_F(EnumFSMTest, AVetoChangesNothingButForceStillSwitches) {
    // The first switch has to be forced, as ChangeState needs a current state to ask.
    fsm.ChangeStateForce(AI::Empty);
    StateOf(AI::Empty).allow = false;
    Take();
    EXPECT_FALSE(fsm.ChangeState(AI::Walk));
    // The question is the whole journal: no end, no start, and both state and type stay as they
    // were.
    EXPECT_EQ(Take(), (Journal{"Empty.CanSwitchTo(Walk)"}));
    EXPECT_EQ(fsm.curState(), &StateOf(AI::Empty));
    EXPECT_EQ(fsm.curStateType(), AI::Empty);

    EXPECT_TRUE(fsm.ChangeStateForce(AI::Walk));
    // The veto is still in place, but a forced switch doesn't ask and goes straight to the end
    // hook.
    EXPECT_EQ(Take(), (Journal{"Empty.OnEnd", "Walk.OnStart"}));
    EXPECT_EQ(fsm.curStateType(), AI::Walk);
    fsm.Update();
    EXPECT_EQ(Take(), (Journal{"Walk.OnUpdate"}));
}

TEST_F(EnumFSMTest, ForceToAnUnregisteredMemberRunsNoHook) {
    fsm.ChangeStateForce(AI::Walk);
    Take();
    // The lookup fails before OnEnd runs, so Walk remains current and has not been ended.
    EXPECT_THROW(fsm.ChangeStateForce(AI::Drag), engine::MissingKey);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(fsm.curState(), &StateOf(AI::Walk));
    EXPECT_EQ(fsm.curStateType(), AI::Walk);
}

TEST_F(EnumFSMTest, OperationsThatNeedACurrentStateSayWhy) {
    EXPECT_FALSE(fsm.ChangeState(AI::Drag)) << "the lookup comes first";
    // Walk is registered, so the lookup succeeds and the switch then fails for want of a current
    // state to ask.
    EXPECT_THROW(fsm.ChangeState(AI::Walk), engine::Usage);
    EXPECT_THROW(fsm.Update(), engine::Usage);
    EXPECT_THROW(fsm.IsCurState(AI::Walk), engine::Usage);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.curState(), nullptr);
}

TEST_F(EnumFSMTest, RegisteringTwiceKeepsTheFirst) {
    auto second = std::make_shared<Recorder>(journal, AI::Walk);
    // A duplicate is refused with false and not with an exception, and the first registration
    // stays in force.
    EXPECT_FALSE(fsm.RegisterState(second));
    fsm.ChangeStateForce(AI::Walk);
    EXPECT_EQ(fsm.curState(), &StateOf(AI::Walk));

    EnumFSM::StateMachine<AI> other;
    // The base state can be used as it is; with no type set it counts as Empty.
    auto unset = std::make_shared<EnumFSM::State<AI>>();
    EXPECT_TRUE(other.RegisterState(unset));
    other.ChangeStateForce(AI::Empty);
    EXPECT_EQ(other.curState(), unset.get()) << "registered under the zero value";
    EXPECT_EQ(unset->name(), "Empty");
    EXPECT_THROW(other.RegisterState(nullptr), engine::InvalidArgument);
}

TEST_F(EnumFSMTest, ASwitchFromInsideOnStartRunsNested) {
    fsm.ChangeStateForce(AI::Empty);
    // Starts a second switch before the outer one has returned.
    StateOf(AI::Walk).onStart = [&] { fsm.ChangeState(AI::Hunt); };
    Take();
    EXPECT_TRUE(fsm.ChangeState(AI::Walk));
    // The outer switch has already made Walk current, so Walk is asked and ended like any other
    // state. Nothing is written after OnStart returns, which is why Hunt stays current below.
    EXPECT_EQ(Take(), (Journal{"Empty.CanSwitchTo(Walk)", "Empty.OnEnd", "Walk.OnStart", "Walk.CanSwitchTo(Hunt)",
                               "Walk.OnEnd", "Hunt.OnStart"}));
    EXPECT_EQ(fsm.curState(), &StateOf(AI::Hunt));
    EXPECT_EQ(fsm.curStateType(), AI::Hunt);
}

TEST_F(EnumFSMTest, AFailingHookLeavesTheSwitchWhereItStopped) {
    fsm.ChangeStateForce(AI::Empty);
    StateOf(AI::Empty).onEnd = [] { throw std::runtime_error("end"); };
    // OnEnd runs before the new state is recorded, so a failure there leaves Empty current.
    EXPECT_THROW(fsm.ChangeState(AI::Walk), std::runtime_error);
    EXPECT_EQ(fsm.curState(), &StateOf(AI::Empty));
    // Lets the next switch get past the end hook and fail in the start hook instead.
    StateOf(AI::Empty).onEnd = nullptr;

    StateOf(AI::Hunt).onStart = [] { throw std::runtime_error("start"); };
    EXPECT_THROW(fsm.ChangeState(AI::Hunt), std::runtime_error);
    // By the time OnStart runs the new state is recorded, and a failure there is not rolled back:
    // Hunt is current though its start was cut short.
    EXPECT_EQ(fsm.curState(), &StateOf(AI::Hunt));
    EXPECT_EQ(fsm.curStateType(), AI::Hunt);
}

TEST(EnumFSMParse, ByDeclaredNameOnly) {
    EXPECT_EQ(EnumFSM::StateMachine<AI>::Parse("Hunt"), AI::Hunt);
    // Other case, the number, empty text and a trailing space are all refused; the text must equal
    // a declared name.
    for (const char* bad : {"hunt", "2", "", "Hunt "})
        EXPECT_THROW(EnumFSM::StateMachine<AI>::Parse(bad), engine::InvalidArgument) << bad;
    EXPECT_EQ(EnumFSM::State<AI>().name(), "Empty");
}

// ---- context family ----

struct Owner {
    std::string id;
};

class AIContext : public EnumFSM_Context::Context<std::shared_ptr<Owner>> {
public:
    int shared = 0;
};

// Records what Init had bound by the time OnInit ran, and opens the owner and context to the test.
class ContextState : public EnumFSM_Context::State<AI, std::shared_ptr<Owner>, AIContext> {
public:
    // What the state saw when OnInit ran.
    std::vector<std::string> seen;
    std::shared_ptr<Owner> Owned() const { return owner; }
    std::shared_ptr<AIContext> Ctx() const { return ctx; }

protected:
    void OnInit() override {
        // Puts type, owner and context into one text, so a value bound after OnInit would show up
        // as Empty, none or no ctx.
        seen.push_back(name() + "/" + (owner ? owner->id : "none") + "/" + (ctx ? "ctx" : "no ctx"));
    }
};

TEST(EnumFSMContext, InitBindsTypeContextAndOwnerThenRunsOnInit) {
    EnumFSM_Context::StateMachine<AI, std::shared_ptr<Owner>, AIContext> machine;
    EXPECT_EQ(machine.ctx, nullptr);
    // A new machine has no context; the caller supplies it, with its owner, before any state is
    // initialised.
    machine.ctx = std::make_shared<AIContext>();
    machine.ctx->owner = std::make_shared<Owner>(Owner{"ai-1"});

    auto state = std::make_shared<ContextState>();
    // Returns the state itself as its base type, not a copy.
    EnumFSM::State<AI>& same = state->Init(machine.ctx, AI::Hunt);
    EXPECT_EQ(&same, state.get());
    EXPECT_EQ(state->type, AI::Hunt);
    EXPECT_EQ(state->Ctx(), machine.ctx);
    EXPECT_EQ(state->seen, (std::vector<std::string>{"Hunt/ai-1/ctx"}));
    EXPECT_TRUE(machine.RegisterState(state));

    const auto first = machine.ctx->owner;
    machine.ctx->owner = std::make_shared<Owner>(Owner{"ai-2"});
    // Replacing the context's owner doesn't reach states that are already initialised; they keep
    // the old owner, and keep it alive, until Init runs again.
    EXPECT_EQ(state->Owned(), first) << "the owner is copied at Init";

    machine.ChangeStateForce(AI::Hunt);
    EXPECT_TRUE(machine.IsCurState(AI::Hunt));
    // A null context is refused, since the owner has to be read from it.
    EXPECT_THROW(std::make_shared<ContextState>()->Init(nullptr, AI::Walk), engine::MissingObject);
}

}  // namespace
