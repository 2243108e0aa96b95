/*
 * Checks the lists through which an input controller hands move, jump and attack events to its
 * listeners. Most tests use a bare controller on its own scene object and two recorders that write
 * into one shared vector, so that the order of calls across listeners can be compared. The same
 * Listen call adds with true and removes with false. The last test builds a whole role instead and
 * follows the events until the role moves and jumps.
 */
#include "game/stage/role/input/InputCtrler.h"

#include "tests/game/stage/support/StageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Role::Act::AttakeInputHandler;
using Role::Act::InputAction;
using Role::Act::InputCtrler;
using Role::Act::MoveInputHandler;

// A subscriber that writes what it hears, with what the controller reported as moving at that moment.
struct Recorder {
    std::string name;
    InputCtrler* input = nullptr;
    std::vector<std::string>* calls = nullptr;
    void Start() { calls->push_back(name + " start moving=" + (input->isMoving() ? "1" : "0")); }
    void Stop() { calls->push_back(name + " stop moving=" + (input->isMoving() ? "1" : "0")); }
    void Move(float x, float y, float dt) {
        // The cast cuts off fractions, so 0.5 would be written as 0; the tests send whole numbers.
        // The frame time is not recorded.
        calls->push_back(name + " move " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void Jump() { calls->push_back(name + " jump"); }
    void Attake(float x, float z) { calls->push_back(name + " attake"); }
};

class InputCtrlerTest : public StageFixture {
protected:
    InputCtrlerTest() {
        Ref<engine::SceneObject> go = engine::SceneObject::Create("Input");
        input = go->AddComponent<InputCtrler>();
        // Both recorders write to the same vector. They are fixture members, so they outlive the
        // test body in which the delegates bound to them are called.
        a = {"a", input.Get(), &calls};
        c = {"c", input.Get(), &calls};
    }
    Ref<InputCtrler> input;
    std::vector<std::string> calls;
    Recorder a, c;
};

// The list starts as a, c, a. The first removal leaves two entries, the second leaves only c, and
// the third finds no match and changes nothing. Each Bind makes a new delegate, so a match rests
// on the bound object and method and not on the identity of the delegate.
TEST_F(InputCtrlerTest, ListsCallInTheOrderAddedAndAnEqualHandlerRemovesOneOccurrence) {
    input->ListenJumpStart(true, InputAction::Bind<&Recorder::Jump>(a));
    input->ListenJumpStart(true, InputAction::Bind<&Recorder::Jump>(c));
    input->ListenJumpStart(true, InputAction::Bind<&Recorder::Jump>(a));
    input->onJumpStart.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a jump", "c jump", "a jump"}));
    calls.clear();
    input->ListenJumpStart(false, InputAction::Bind<&Recorder::Jump>(a));  // a new, equal delegate
    input->onJumpStart.Raise();
    // Only the number is checked here, not which of the two equal entries was taken out.
    EXPECT_EQ(calls.size(), 2u);
    input->ListenJumpStart(false, InputAction::Bind<&Recorder::Jump>(a));
    input->ListenJumpStart(false, InputAction::Bind<&Recorder::Jump>(a));  // none left: nothing
    calls.clear();
    input->onJumpStart.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c jump"}));
    // A wrapped lambda is removed only by the delegate that was added.
    int heard = 0;
    MoveInputHandler kept = [&heard](float, float, float) { ++heard; };
    input->ListenMove(true, kept);
    // This lambda has the same text as kept but a closure type of its own, so it matches nothing
    // and kept still hears the next move.
    input->ListenMove(false, [&heard](float, float, float) { ++heard; });
    input->OnMove(1, 0, 0.1f);
    EXPECT_EQ(heard, 1);
    input->ListenMove(false, kept);
    input->OnMove(1, 0, 0.1f);
    EXPECT_EQ(heard, 1);
}

// Nothing is raised, so the handlers matter only by their signatures. Eight additions must give a
// total of 8, and the two single counts of 1 would expose an entry that went to a neighbouring
// list.
TEST_F(InputCtrlerTest, EveryListenerOperationFeedsItsOwnList) {
    input->ListenMoveStart(true, InputAction::Bind<&Recorder::Start>(a));
    input->ListenMoveStop(true, InputAction::Bind<&Recorder::Stop>(a));
    input->ListenMove(true, MoveInputHandler::Bind<&Recorder::Move>(a));
    input->ListenJumpStart(true, InputAction::Bind<&Recorder::Jump>(a));
    input->ListenJumpStop(true, InputAction::Bind<&Recorder::Jump>(c));
    input->ListenAttakeStart(true, InputAction::Bind<&Recorder::Jump>(c));
    input->ListenAttake(true, AttakeInputHandler::Bind<&Recorder::Attake>(a));
    input->ListenAttakeStop(true, InputAction::Bind<&Recorder::Stop>(c));
    EXPECT_EQ(input->onMoveStart.Count() + input->onMoveStop.Count() + input->onMove.Count() +
                  input->onJumpStart.Count() + input->onJumpStop.Count() + input->onAttakeStart.Count() +
                  input->onAttake.Count() + input->onAttakeStop.Count(),
              8u);
    EXPECT_EQ(input->onAttake.Count(), 1u);
    EXPECT_EQ(input->onJumpStop.Count(), 1u);
}

// The recorders read isMoving() during the call, so the expected texts show that the flag has
// already changed when a handler runs. A handler may therefore rely on isMoving() for the new
// state.
TEST_F(InputCtrlerTest, MovingIsSetBeforeTheStartHandlersAndClearedBeforeTheStopHandlers) {
    EXPECT_FALSE(input->isMoving()) << "until the first start";
    input->ListenMoveStart(true, InputAction::Bind<&Recorder::Start>(a));
    input->ListenMoveStop(true, InputAction::Bind<&Recorder::Stop>(a));
    input->ListenMove(true, MoveInputHandler::Bind<&Recorder::Move>(a));
    input->OnMoveStart();
    input->OnMove(1, -1, 0.1f);
    input->OnMoveEnd();
    EXPECT_EQ(calls, (std::vector<std::string>{"a start moving=1", "a move 1,-1", "a stop moving=0"}));
}

TEST_F(InputCtrlerTest, TheStartHookMakesItTheRolesMoveJumpAndAttackInput) {
    Floor();
    Built b = MakeRole();
    // The casts select the interface part of the controller. With several bases its address can
    // differ from that of the controller, so the role's pointer is compared with the converted
    // one.
    EXPECT_EQ(b.role->moveInput.Get(), static_cast<Role::Act::IMoveInputListener*>(b.input.Get()));
    EXPECT_EQ(b.role->jumpInput.Get(), static_cast<Role::Act::IJumpInputListener*>(b.input.Get()));
    EXPECT_EQ(b.role->attakeInput.Get(), static_cast<Role::Act::IAttakeInputListener*>(b.input.Get()));
    // The role's handlers are on the lists: a move start, steps and a stop move it and stop it.
    EXPECT_EQ(b.input->onMoveStart.Count(), 1u);
    EXPECT_EQ(b.input->onJumpStart.Count(), 1u);
    EXPECT_EQ(b.input->onAttake.Count(), 1u);
    const Vector3 from = b.role->GetTransform().Position();
    b.input->OnMoveStart();
    // Sends one move event before each frame, as a held input would.
    for (int i = 0; i < 10; ++i) {
        b.input->OnMove(0, 1, static_cast<float>(kDt));
        StepFrames(1);
    }
    b.input->OnMoveEnd();
    EXPECT_GT(b.role->GetTransform().Position().z, from.z + 0.3f);
    b.input->onJumpStart.Raise();
    // The jump has begun without another frame, because the handlers run inside Raise().
    EXPECT_TRUE(b.role->jumpCtrler->isJumping());
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
