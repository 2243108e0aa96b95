/*
 * Drives a state machine with states that write each hook call into a journal, then compares the
 * journal with the expected sequence. A machine is filled with RegisterState, started with
 * InitStateMachine and then moved by ChangeState and Update. The journal belongs to the test and
 * must outlive the states, which hold only a reference to it.
 */
#include "framework/core/fsm/SimpleFSM.h"

#include "engine/base/Failure.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum class Door : int { Closed = 0, Open = 1 };
BOOST_DESCRIBE_ENUM(Door, Closed, Open)

using Journal = std::vector<std::string>;

class Recorder : public SimpleFSM::State {
public:
    Recorder(Journal& journal, std::string name, std::optional<std::vector<std::string>> from = std::nullopt)
        : State(std::move(name), std::move(from)), journal_(journal) {}
    Recorder(Journal& journal, Door name) : State(name, std::nullopt), journal_(journal) {}

    void onStart() override { journal_.push_back(stateName + ".onStart"); }
    void onUpdate() override { journal_.push_back(stateName + ".onUpdate"); }
    void onEnd() override { journal_.push_back(stateName + ".onEnd"); }

private:
    Journal& journal_;
};

TEST(SimpleFSM, CanChangeFromReadsTheList) {
    Journal j;
    // Leaving the list out admits every source, while an empty list admits none, so the two must
    // not be mixed up.
    EXPECT_TRUE(Recorder(j, "a").canChangeFrom("anything"));
    EXPECT_FALSE(Recorder(j, "a", std::vector<std::string>{}).canChangeFrom("b"));
    const Recorder listed(j, "a", std::vector<std::string>{"b", "c"});
    EXPECT_TRUE(listed.canChangeFrom("c"));
    EXPECT_FALSE(listed.canChangeFrom("C"));
}

TEST(SimpleFSM, SwitchesIgnoreTransitionRules) {
    Journal j;
    SimpleFSM::StateMachine fsm;
    EXPECT_TRUE(fsm.RegisterState(std::make_shared<Recorder>(j, "idle")));
    EXPECT_TRUE(fsm.RegisterState(std::make_shared<Recorder>(j, "run", std::vector<std::string>{"jump"})));
    // A name that is already taken is refused with false.
    EXPECT_FALSE(fsm.RegisterState(std::make_shared<Recorder>(j, "idle")));
    EXPECT_TRUE(fsm.InitStateMachine("idle"));
    EXPECT_TRUE(fsm.ChangeState("run")) << "idle is not in run's list, and it switches all the same";
    // Switching to the current state is a full switch: run gets onEnd and then onStart again, as
    // the journal below shows.
    EXPECT_TRUE(fsm.ChangeState("run"));
    fsm.Update();
    // An unknown name leaves run current and calls no hook; the journal has nothing after
    // run.onUpdate.
    EXPECT_FALSE(fsm.ChangeState("fly"));
    EXPECT_TRUE(fsm.IsCurState("run"));
    EXPECT_EQ(j, (Journal{"idle.onStart", "idle.onEnd", "run.onStart", "run.onEnd", "run.onStart", "run.onUpdate"}));
}

TEST(SimpleFSM, InitStateMachineEndsNothing) {
    Journal j;
    SimpleFSM::StateMachine fsm;
    fsm.RegisterState(std::make_shared<Recorder>(j, "a"));
    fsm.RegisterState(std::make_shared<Recorder>(j, "b"));
    EXPECT_FALSE(fsm.InitStateMachine("missing"));
    EXPECT_THROW(fsm.Update(), engine::Usage) << "still not started";
    EXPECT_THROW(fsm.IsCurState("a"), engine::Usage);
    EXPECT_FALSE(fsm.ChangeState("missing")) << "the lookup comes first";
    // A known name passes the lookup and then fails because no state is current yet.
    EXPECT_THROW(fsm.ChangeState("a"), engine::Usage);
    EXPECT_TRUE(fsm.InitStateMachine("a"));
    // A second start replaces the current state without calling a.onEnd, unlike ChangeState.
    EXPECT_TRUE(fsm.InitStateMachine("b"));
    EXPECT_EQ(j, (Journal{"a.onStart", "b.onStart"}));
    EXPECT_TRUE(fsm.IsCurState("b"));
}

TEST(SimpleFSM, EnumMembersStandForTheirNames) {
    Journal j;
    SimpleFSM::StateMachine fsm;
    // One state is registered by enum member and the other by text. Both kinds of key meet in the
    // member's described name, so Door::Open finds "Open".
    fsm.RegisterState(std::make_shared<Recorder>(j, Door::Closed));
    fsm.RegisterState(std::make_shared<Recorder>(j, "Open"));
    EXPECT_TRUE(fsm.InitStateMachine("Closed"));
    EXPECT_TRUE(fsm.ChangeState(Door::Open));
    EXPECT_TRUE(fsm.IsCurState(Door::Open));
    EXPECT_FALSE(fsm.IsCurState(Door::Closed));
}

}  // namespace
