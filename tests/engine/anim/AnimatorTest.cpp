/*
 * Steps an Animator through a small role controller and checks the states it reaches, the
 * parameters it keeps and the messages it logs. The fixture parses the JSON in kRole into a new
 * Animator for each test, and StepFrames then moves time on by 0.125 s a frame. NoteState is
 * attached to some states by class name and writes its handler calls to the list behind Calls(),
 * so a test can compare their order as well as the final state. That list outlives a single test,
 * so it is emptied before the animator is built and again where a test wants just the calls that
 * follow.
 */
#include "engine/anim/Animator.h"

#include "tests/support/EngineFixture.h"
#include "engine/anim/AnimTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// The list is a function-local static because the animator makes the NoteState objects itself from
// a class name, which leaves a test no object to read the calls from.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Notes each handler as "Enter Walk@0" (phase, state, layer).
class NoteState : public StateBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override { Note("Enter", s, layer); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int layer) override { Note("Update", s, layer); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override { Note("Exit", s, layer); }
    void OnStateMove(Animator&, const AnimatorStateInfo& s, int layer) override { Note("Move", s, layer); }

private:
    // One list for the states of both layers keeps the order between objects, so the exit of one
    // state can be seen to come before the enter of the next.
    static void Note(const char* phase, const AnimatorStateInfo& s, int layer) {
        Calls().push_back(std::string(phase) + " " + s.name + "@" + std::to_string(layer));
    }
};

// A role's controller: moving, a jump on a bool through the any state, an attack trigger, a weapon layer.
constexpr const char* kRole = R"({
  "name": "Role",
  "parameters": [
    {"name": "IsMove", "type": "Bool"},
    {"name": "IsJump", "type": "Bool"},
    {"name": "Attake", "type": "Trigger"},
    {"name": "WeaponType", "type": "Int", "defaultInt": 2},
    {"name": "Speed", "type": "Float", "defaultFloat": 1.5}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "behaviours": ["test.NoteState"],
        "transitions": [{"to": "Walk", "conditions": [{"mode": "If", "parameter": "IsMove"}]},
                        {"to": "Run", "conditions": [{"mode": "Greater", "parameter": "Speed", "threshold": 3}]}]},
       {"name": "Walk", "length": 0.8, "behaviours": ["test.NoteState"],
        "transitions": [{"to": "Idle", "conditions": [{"mode": "IfNot", "parameter": "IsMove"}]}]},
       {"name": "Run"},
       {"name": "Jump", "length": 0.5, "behaviours": ["test.NoteState"],
        "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
       {"name": "AnyState"}
     ],
     "anyStateTransitions": [{"to": "Jump", "conditions": [{"mode": "If", "parameter": "IsJump"}]}]},
    {"name": "Weapon", "defaultWeight": 0,
     "states": [
       {"name": "Hold", "transitions": [{"to": "Shoot", "conditions": [{"mode": "If", "parameter": "Attake"},
                                                                      {"mode": "Equals", "parameter": "WeaponType", "threshold": 2}]}]},
       {"name": "Shoot", "length": 0.25, "transitions": [{"to": "Hold", "hasExitTime": true, "exitTime": 1}]}
     ]}
  ]
})";

class AnimatorTest : public EngineFixture {
protected:
    // The class has to be registered before the controller is set, since a behaviour name that the
    // registry lacks is left out with an error. A step of 0.125 s is exact in binary and divides
    // the 0.5 s jump into four frames and the 0.25 s shot into two, so exit times fall exactly on
    // a frame.
    AnimatorTest() {
        Calls().clear();
        ClassRegistry::Global().Add<NoteState>("test.NoteState");
        GetEngine().FrameStep(0.125);
        animator = SceneObject::Create("Skin")->AddComponent<Animator>();
        animator->Controller(*AnimatorController::Parse(kRole));
    }

    Ref<Animator> animator;
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
    EXPECT_FALSE(animator->GetBool("IsMove"));
    EXPECT_EQ(animator->GetInteger("WeaponType"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    animator->SetBool("IsMove", true);
    animator->SetInteger("WeaponType", 5);
    animator->SetFloat("Speed", 2);
    animator->SetTrigger("Attake");
    EXPECT_TRUE(animator->GetBool("IsMove"));
    EXPECT_EQ(animator->GetInteger("WeaponType"), 5);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
    EXPECT_TRUE(animator->GetTrigger("Attake"));
    animator->ResetTrigger("Attake");
    EXPECT_FALSE(animator->GetTrigger("Attake"));

    // Unknown names and other types are warnings that change nothing.
    animator->SetBool("Missing", true);
    // Speed exists but is a Float, so this takes a different path from the missing name above: the
    // value stays 2 and the warning gives both types.
    animator->SetBool("Speed", true);
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "anim: [Role] has no parameter [Missing]"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "anim: parameter [Speed] of [Role] is a Float, not a Bool"));
}

TEST_F(AnimatorTest, TransitionsFollowTheConditionsAndTheBehavioursHearEveryStep) {
    // The default state is current as soon as the controller is set, while its handlers are first
    // heard in the first frame.
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    StepFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Enter Idle@0", "Update Idle@0", "Move Idle@0"}));
    Calls().clear();
    animator->SetBool("IsMove", true);
    // The frame that takes a transition also updates the new state, so exit, enter, update and
    // move all arrive within one step.
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState(0, "Walk"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Exit Idle@0", "Enter Walk@0", "Update Walk@0", "Move Walk@0"}));
    // Walk was entered at time 0, and two more frames bring it to 0.25 s. Normalized time is a
    // share of the state's length: 0.25 / 0.8 = 0.3125.
    StepFrames(2);
    EXPECT_TRUE(animator->IsInState(0, "Walk"));
    EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, 0.25f / 0.8f);
    animator->SetBool("IsMove", false);
    // Speed 4 already passes the threshold of 3, but that transition belongs to Idle. The layer
    // takes one transition in a frame, so it is in Idle after the first step and reaches Run in
    // the second.
    animator->SetFloat("Speed", 4);
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState(0, "Run"));  // a float above its threshold
}

TEST_F(AnimatorTest, AnyStateTransitionsAndExitTimes) {
    animator->SetBool("IsMove", true);
    // The first frame goes from Idle to Walk and the second plays Walk, so the jump below starts
    // from a state whose own transitions do not lead to Jump.
    StepFrames(2);
    animator->SetBool("IsJump", true);
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState(0, "Jump"));  // from Walk, through the any state
    // A bool is not consumed by the transition that tests it, so left on it would still satisfy
    // the any state's condition once the jump is over.
    animator->SetBool("IsJump", false);
    StepFrames(3);  // 0.375 s of a 0.5 s jump
    EXPECT_TRUE(animator->IsInState(0, "Jump"));
    // The fourth frame brings the jump to 0.5 s, a normalized time of 1, which meets the exit
    // time. That transition has no conditions, so time alone ends the state.
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));  // its exit time came
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTestsIt) {
    StepFrames(1);
    animator->SetTrigger("Attake");
    animator->SetInteger("WeaponType", 1);  // the transition needs 2: the trigger waits
    // Both conditions must hold, so two frames pass with the trigger set and unused. The layer has
    // weight 0 throughout, which does not keep its states from running.
    StepFrames(2);
    EXPECT_TRUE(animator->IsInState(1, "Hold"));
    EXPECT_TRUE(animator->GetTrigger("Attake"));
    animator->SetInteger("WeaponType", 2);
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState(1, "Shoot"));
    EXPECT_FALSE(animator->GetTrigger("Attake"));
    // Two frames of 0.125 s fill the 0.25 s shot and meet its exit time of 1.
    StepFrames(2);
    EXPECT_TRUE(animator->IsInState(1, "Hold"));  // after one play of the shot, and no second shot
    // WeaponType is still 2 here, so the spent trigger is what keeps the layer in Hold.
    StepFrames(2);
    EXPECT_TRUE(animator->IsInState(1, "Hold"));
}

TEST_F(AnimatorTest, PlayChangesTheStateAtOnce) {
    StepFrames(1);
    Calls().clear();
    animator->Play("Jump");
    EXPECT_TRUE(animator->IsInState(0, "Jump"));
    // Exit and enter are called inside Play itself, with no frame in between; update and move wait
    // for the next step.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Exit Idle@0", "Enter Jump@0"}));
    Calls().clear();
    // One frame is 0.125 s of the 0.5 s jump, a normalized time of 0.25.
    StepFrames(1);
    animator->Play("Jump");  // current already: goes on undisturbed
    EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, 0.25f);
    animator->Play("Jump", 0, 0.5f);  // a start given: it starts again from there
    EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, 0.5f);
    // The single pair of exit and enter comes from the Play with a start time. The one without it
    // added no calls, even though it named the same state.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Update Jump@0", "Move Jump@0", "Exit Jump@0", "Enter Jump@0"}));
    animator->Play("Shoot");  // found in the second layer
    EXPECT_TRUE(animator->IsInState(1, "Shoot"));
    animator->Play("Nowhere");
    // The controller has two layers, so index 7 names none and layer 0 stays in Jump, although
    // Idle does exist there.
    animator->Play("Idle", 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "anim: [Role] has no state [Nowhere] to play"));
    EXPECT_TRUE(animator->IsInState(0, "Jump"));
}

TEST_F(AnimatorTest, LayersHaveWeightsByIndexAndName) {
    EXPECT_EQ(animator->LayerCount(), 2);
    int weapon = animator->GetLayerIndex("Weapon");
    EXPECT_EQ(weapon, 1);
    EXPECT_EQ(animator->GetLayerIndex("Face"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(weapon), 0.0f);
    animator->SetLayerWeight(weapon, 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(weapon), 1.0f);
    // Weights are held to at most 1, so 3 is stored as 1.
    animator->SetLayerWeight(weapon, 3);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(weapon), 1.0f);
    // GetLayerIndex answers -1 for an unknown name, so a caller that passes its result straight on
    // ends up with this index.
    animator->SetLayerWeight(-1, 1);  // a missing layer: warned, ignored
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "anim: setting the weight of layer [-1], which [Role] does not have"));
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsStateAndStandsStill) {
    animator->SetBool("IsMove", true);
    StepFrames(2);
    animator->Enabled(false);
    // Parameters can still be set while the animator is off. The new value is tested in the first
    // frame after it is switched on again.
    animator->SetBool("IsMove", false);
    StepFrames(4);
    EXPECT_TRUE(animator->IsInState(0, "Walk"));
    // Walk was entered in the first frame and played for 0.125 s in the second. The four frames
    // spent switched off would have added 0.5 s.
    EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, 0.125f / 0.8f);
    animator->Enabled(true);
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
}

TEST_F(AnimatorTest, BadControllerContentIsLeftOutWithErrors) {
    auto bad = AnimatorController::Parse(R"({
      "name": "Bad",
      "parameters": [{"name": "On", "type": "Bool"}, {"name": "On", "type": "Int"}],
      "layers": [{"name": "Base", "defaultState": "Missing",
                  "states": [{"name": "A", "behaviours": ["test.Nothing", "Engine.Animator"],
                              "transitions": [{"to": "Z", "conditions": [{"mode": "If", "parameter": "On"}]},
                                              {"to": "B", "conditions": [{"mode": "Greater", "parameter": "On"}]},
                                              {"to": "B", "conditions": [{"mode": "If", "parameter": "On"}]}]},
                             {"name": "A"}, {"name": "B"}]},
                 {"name": "Empty"}]
    })");
    ASSERT_TRUE(bad.has_value());
    // Makes the name known to the registry, so that it is refused for being a component and not a
    // state behaviour, unlike test.Nothing, which is not registered at all.
    ClassRegistry::Global().Add<Animator>("Engine.Animator");
    animator->Controller(*bad);
    for (const char* fragment :
         {"declares parameter [On] twice", "has two states [A]", "no default state [Missing]", "no state [Z] to go to",
          "condition [Greater] on [On] can not be tested", "[test.Nothing] is not a registered state behaviour class",
          "[Engine.Animator] is not a registered state behaviour class"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, fragment)) << fragment;
    // With the named default state missing, the layer starts in A, the first state it lists.
    EXPECT_TRUE(animator->IsInState(0, "A"));
    // The first declaration of On wins: it still takes a bool and satisfies the If condition,
    // although an Int of the same name follows.
    animator->SetBool("On", true);
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState(0, "B"));       // the one good transition
    // Asking for the current state of an empty layer gives a nameless state, so callers need no
    // check of their own.
    EXPECT_EQ(animator->CurrentState(1).name, "");  // a layer without states
    EXPECT_FALSE(AnimatorController::Parse("{ not json").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "anim: controller is not JSON"));
}

TEST_F(AnimatorTest, BehavioursMadeInCodeAndHandlersThatFailOrReplaceTheController) {
    class Failing : public StateBehaviour {
    public:
        void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
            // The refusal is thrown out of the handler. The animator catches and logs it, and Play
            // still completes with Run as the current state.
            a.Controller({});  // not allowed from here
        }
    };
    Ref<NoteState> added = animator->AddStateBehaviour<NoteState>(0, "Run");
    EXPECT_TRUE(added);
    // There is no state Sprint to hold the behaviour, so the returned handle is empty.
    EXPECT_FALSE(animator->AddStateBehaviour<NoteState>(0, "Sprint"));
    animator->AddStateBehaviour<Failing>(0, "Run");
    animator->Play("Run");
    // No frame has run yet, so Idle was never entered and gets no exit. The one line comes from
    // the NoteState added to Run above.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Enter Run@0"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "the controller can not be replaced from a state behaviour"));
    EXPECT_TRUE(animator->IsInState(0, "Run"));
    animator->Controller(*AnimatorController::Parse(kRole));  // outside a handler: fine, and the added one goes
    // Behaviours belong to the states built from a controller, so replacing it destroys them and
    // this handle turns empty, even though the same JSON is used again.
    EXPECT_FALSE(added);
}

TEST_F(AnimatorTest, TheAnimatorIsRegisteredWithItsControllerAsAField) {
    ClassRegistry registry;
    RegisterAnimTypes(registry);
    const ClassEntry& entry = registry.At("Engine.Animator");
    ASSERT_NE(entry.Fields().Find("controller"), nullptr);
    ASSERT_NE(entry.Fields().Find("speed"), nullptr);
    EXPECT_NE(registry.Find("Engine.StateBehaviour"), nullptr);

    // A template fills the fields through the field list; the animator builds its states when it wakes.
    auto object = SceneObject::Create("FromTemplate");
    // An inactive object holds back the wake of the component added to it, so the states are built
    // when SetActive(true) is called below.
    object->SetActive(false);
    std::unique_ptr<Object> made = entry.Create();
    JsonContext ctx;
    boost::json::object fields{{"controller", JsonParse(kRole)}, {"speed", 2}};
    entry.Fields().ReadJson(*made, fields, ctx);
    // Ownership moves from the Object pointer to a Component pointer. The static_cast relies on
    // the entry having made an Animator, which is a Component.
    Ref<Component> added = object->AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
    Ref<Animator> fromTemplate = RefCast<Animator>(added);
    object->SetActive(true);
    fromTemplate->SetBool("IsMove", true);
    StepFrames(1);
    EXPECT_TRUE(fromTemplate->IsInState(0, "Walk"));
    // The frame that enters Walk leaves its time at 0; it starts to count in the next one.
    EXPECT_FLOAT_EQ(fromTemplate->CurrentState(0).normalizedTime, 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(fromTemplate->CurrentState(0).normalizedTime, 0.25f / 0.8f);  // at speed 2
}

}  // namespace
}  // namespace engine::testing
