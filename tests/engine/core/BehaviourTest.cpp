/*
 * Checks when the engine calls a behaviour's callbacks, and in what order, as objects are made,
 * switched, destroyed and taken through frames. Recorder notes its callbacks in a shared journal
 * under a short label, and Scripted runs a function from inside a frame, so changes can be made in
 * the middle of the loop. During wraps one action and returns just the lines it caused, which the
 * tests compare as a whole; a callback too many or out of order therefore fails too.
 */
#include "engine/core/Behaviour.h"

#include "tests/engine/core/Journal.h"
#include "tests/support/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace engine::testing {
namespace {

using LineList = std::vector<std::string>;

class BehaviourTest : public EngineFixture {
protected:
    // The journal is shared between tests, so lines left by an earlier one have to go first.
    BehaviourTest() { Journal().clear(); }
    // Journal lines written by one call, and the journal emptied.
    template <class F>
    LineList During(F&& f) {
        // Emptied before the call as well as after, so lines from the setup of a test do not count
        // as the work of f.
        Journal().clear();
        f();
        LineList lines = Journal();
        Journal().clear();
        return lines;
    }
    // Frames of exactly one fixed step each.
    void Frames(int n) { StepFrames(n, 0.02); }
};

// Runs a function from its Update (or from Start), set after it was added.
class Scripted : public Behaviour {
public:
    std::function<void()> onUpdate;
    std::function<void()> onStart;

protected:
    void Start() override {
        if (onStart) onStart();
    }
    void Update() override {
        // Noted before the function runs, so this line stands ahead of whatever the function
        // itself causes, and is there even if it throws.
        Note("Scripted.Update");
        if (onUpdate) onUpdate();
    }
};

// The small classes from here on differ in which callbacks they override and from where, as that
// decides the phases they are put in.
class UpdateOnly : public Behaviour {
protected:
    void Update() override {}
};
class NoFrameWork : public Behaviour {
protected:
    void Awake() override {}
};
class LateAndGui : public Behaviour {
    void LateUpdate() override {}
    void OnGUI() override {}
};
class DerivedFromUpdateOnly : public UpdateOnly {};

TEST_F(BehaviourTest, LifeCycleOfAnObjectMadeBeforeTheFirstFrame) {
    auto object = SceneObject::Create("Hero");
    Ref<Recorder> hero;
    EXPECT_EQ(During([&] { hero = AddRecorder(object, "A"); }), (LineList{"A.Awake", "A.OnEnable"}));
    // The first frame's fixed step comes before Start, and a behaviour takes part in no phase before its Start.
    EXPECT_EQ(During([&] { Frames(1); }), (LineList{"A.Start", "A.Update", "A.LateUpdate", "A.OnGUI"}));
    EXPECT_EQ(During([&] { Frames(1); }), (LineList{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnGUI"}));

    Destroy(object);
    // The handle still answers true because Destroy just marks the object; it turns empty once the
    // frame has run OnDestroy.
    EXPECT_TRUE(object) << "destroy waits for the end of the frame";
    EXPECT_TRUE(hero);
    EXPECT_EQ(During([&] { Frames(1); }),
              (LineList{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnGUI", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(object);
    EXPECT_FALSE(hero);
    EXPECT_TRUE(During([&] { Frames(2); }).empty());
}

TEST_F(BehaviourTest, EnablingFollowsTheActiveFlagsOfTheObjectAndItsParents) {
    auto parent = SceneObject::Create("Parent");
    auto child = SceneObject::Create("Child", parent->GetTransform());
    auto recorder = AddRecorder(child, "C");
    Journal().clear();

    struct Case {
        const char* what;
        std::function<void()> change;
        LineList expected;
        bool activeInHierarchy;
    };
    // The rows run in order on the same objects, each starting from the flags the row before left,
    // so moving or removing one changes what the later ones mean. OnEnable and OnDisable are
    // expected where the combined result of parent, child and behaviour flags changes, not where a
    // single flag does.
    const Case cases[] = {
        {"parent off", [&] { parent->SetActive(false); }, {"C.OnDisable"}, false},
        {"child off under an inactive parent", [&] { child->SetActive(false); }, {}, false},
        {"parent on, child still off", [&] { parent->SetActive(true); }, {}, false},
        {"child on", [&] { child->SetActive(true); }, {"C.OnEnable"}, true},
        {"behaviour disabled", [&] { recorder->Enabled(false); }, {"C.OnDisable"}, true},
        {"parent off while disabled", [&] { parent->SetActive(false); }, {}, false},
        {"enabled while the parent is off", [&] { recorder->Enabled(true); }, {}, false},
        {"parent on again", [&] { parent->SetActive(true); }, {"C.OnEnable"}, true},
        {"same flag again", [&] { parent->SetActive(true); }, {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(During(c.change), c.expected) << c.what;
        EXPECT_EQ(child->ActiveInHierarchy(), c.activeInHierarchy) << c.what;
        // The combined flag needs both the object active through its parents and the behaviour
        // enabled, so it can be false while activeInHierarchy is true.
        EXPECT_EQ(recorder->IsActiveAndEnabled(), c.activeInHierarchy && recorder->Enabled()) << c.what;
    }
}

TEST_F(BehaviourTest, AwakeWaitsForTheObjectAndStartForTheBehaviour) {
    auto object = SceneObject::Create("Sleeper");
    object->SetActive(false);
    Ref<Recorder> recorder;
    EXPECT_TRUE(During([&] { recorder = AddRecorder(object, "S"); }).empty()) << "no Awake on an inactive object";
    // Disabled before the object wakes, which separates the two rules: Awake depends on the object
    // alone, OnEnable and Start on the behaviour as well.
    recorder->Enabled(false);
    EXPECT_EQ(During([&] { object->SetActive(true); }), (LineList{"S.Awake"})) << "Awake comes whether enabled or not";
    EXPECT_TRUE(During([&] { Frames(2); }).empty()) << "no Start while disabled";
    EXPECT_EQ(During([&] { recorder->Enabled(true); }), (LineList{"S.OnEnable"}));
    EXPECT_EQ(During([&] { Frames(1); }), (LineList{"S.Start", "S.Update", "S.LateUpdate", "S.OnGUI"}));
    EXPECT_EQ(During([&] {
                  object->SetActive(false);
                  object->SetActive(true);
              }),
              (LineList{"S.OnDisable", "S.OnEnable"}))
        << "Awake runs once only";
}

TEST_F(BehaviourTest, ABehaviourMadeDuringAFrameStartsInTheNextFrame) {
    auto maker = SceneObject::Create("Maker")->AddComponent<Scripted>();
    Frames(1);  // the maker's own Start
    Ref<SceneObject> made;
    maker->onUpdate = [&] {
        // Update runs in both frames below, and this makes the object in the first of them only.
        if (made) return;
        made = SceneObject::Create("Made");
        AddRecorder(made, "M");
    };
    // Awake and OnEnable run inside the call that adds the component. Start waits for the next
    // frame, where it comes before the updates, so M.Start stands ahead of Scripted.Update below.
    EXPECT_EQ(During([&] { Frames(1); }), (LineList{"Scripted.Update", "M.Awake", "M.OnEnable"}))
        << "no per-frame callback before its Start";
    EXPECT_EQ(During([&] { Frames(1); }),
              (LineList{"M.Start", "Scripted.Update", "M.Update", "M.LateUpdate", "M.OnGUI"}));
}

TEST_F(BehaviourTest, OnlyTheOverriddenPhasesHoldABehaviour) {
    EXPECT_EQ(Behaviour::PhasesOf<UpdateOnly>(), PhaseMask::Update);
    EXPECT_EQ(Behaviour::PhasesOf<NoFrameWork>(), PhaseMask::None);
    EXPECT_EQ(Behaviour::PhasesOf<LateAndGui>(), PhaseMask::LateUpdate | PhaseMask::OnGUI) << "private overrides count";
    EXPECT_EQ(Behaviour::PhasesOf<DerivedFromUpdateOnly>(), PhaseMask::Update) << "an override in a base counts";
    EXPECT_EQ(Behaviour::PhasesOf<Recorder>(), PhaseMask::All);

    auto object = SceneObject::Create("Phases");
    auto updating = object->AddComponent<UpdateOnly>();
    auto idle = object->AddComponent<NoFrameWork>();
    auto late = object->AddComponent<LateAndGui>();
    BehaviourLoop& loop = GetEngine().Behaviours();
    // The component is awake and enabled by now, yet it is in no phase list until Start has run in
    // the first frame.
    EXPECT_EQ(loop.Count(PhaseMask::Update), 0u) << "nothing joins before its Start";
    Frames(1);
    EXPECT_TRUE(loop.Contains(PhaseMask::Update, *updating));
    EXPECT_FALSE(loop.Contains(PhaseMask::LateUpdate, *updating));
    EXPECT_FALSE(loop.Contains(PhaseMask::FixedUpdate, *updating));
    for (PhaseMask phase : {PhaseMask::FixedUpdate, PhaseMask::Update, PhaseMask::LateUpdate, PhaseMask::OnGUI})
        EXPECT_FALSE(loop.Contains(phase, *idle));
    EXPECT_TRUE(loop.Contains(PhaseMask::LateUpdate, *late));
    EXPECT_TRUE(loop.Contains(PhaseMask::OnGUI, *late));
    EXPECT_EQ(loop.Count(PhaseMask::Update), 1u);

    // Disabling takes it out of the list without waiting for a frame. Start has already run, so
    // enabling puts it back just as directly.
    updating->Enabled(false);
    EXPECT_EQ(loop.Count(PhaseMask::Update), 0u);
    updating->Enabled(true);
    EXPECT_EQ(loop.Count(PhaseMask::Update), 1u) << "a started behaviour rejoins at once";
}

TEST_F(BehaviourTest, AComponentMadeByNameTakesThePhasesRegisteredForItsType) {
    auto object = SceneObject::Create("Loaded");
    // The component is added below through a Component pointer, which hides the overrides of its
    // real type. The phases have to be found by that type, so they are registered beforehand.
    RegisterBehaviour<UpdateOnly>();
    std::unique_ptr<Component> built = std::make_unique<UpdateOnly>();
    Ref<Component> added = object->AddComponent(std::move(built));
    auto asBehaviour = RefCast<Behaviour>(added);
    ASSERT_TRUE(asBehaviour);
    EXPECT_EQ(asBehaviour->Phases(), PhaseMask::Update);
    EXPECT_EQ(object->GetComponent<UpdateOnly>(), RefCast<UpdateOnly>(added));
}

TEST_F(BehaviourTest, DestroyingAnotherObjectFromUpdateTakesEffectAtTheEndOfTheFrame) {
    auto killer = SceneObject::Create("Killer")->AddComponent<Scripted>();
    auto victim = SceneObject::Create("Victim");
    auto victimRecorder = AddRecorder(victim, "V");
    auto child = SceneObject::Create("VictimChild", victim->GetTransform());
    AddRecorder(child, "K");
    Frames(1);
    bool handleDuringFrame = false;
    killer->onUpdate = [&] {
        // Asked for in the middle of Update, so the victim and its child still go through the rest
        // of this frame before they are disabled and destroyed.
        Destroy(victim);
        Destroy(killer->Owner());  // and itself
        // Read inside the callback, as the handle is already empty when Frames returns.
        handleDuringFrame = static_cast<bool>(victim);
    };
    LineList frame = During([&] { Frames(1); });
    EXPECT_TRUE(handleDuringFrame);
    // In a destroyed tree both OnDisable calls come before the first OnDestroy, and the parent
    // goes before its child in each round.
    EXPECT_EQ(frame, (LineList{"V.FixedUpdate", "K.FixedUpdate", "Scripted.Update", "V.Update", "K.Update",
                               "V.LateUpdate", "K.LateUpdate", "V.OnGUI", "K.OnGUI", "V.OnDisable", "K.OnDisable",
                               "V.OnDestroy", "K.OnDestroy"}))
        << "the victim still updates in the frame of the Destroy; children go with their parent";
    EXPECT_FALSE(victim);
    EXPECT_FALSE(child);
    EXPECT_FALSE(victimRecorder);
    EXPECT_FALSE(killer);
    EXPECT_TRUE(During([&] { Frames(1); }).empty());
}

TEST_F(BehaviourTest, DeactivatingAnotherObjectFromUpdateSkipsItAtOnce) {
    // Made before the Recorder so that its Update comes first; B is then switched off before its
    // own turn.
    auto first = SceneObject::Create("First")->AddComponent<Scripted>();
    auto second = SceneObject::Create("Second");
    AddRecorder(second, "B");
    Frames(1);
    first->onUpdate = [&] { second->SetActive(false); };
    // B had its FixedUpdate before the Update that switched it off. After OnDisable it gets no
    // Update, LateUpdate or OnGUI, even in the same frame.
    EXPECT_EQ(During([&] { Frames(1); }), (LineList{"B.FixedUpdate", "Scripted.Update", "B.OnDisable"}));
}

TEST_F(BehaviourTest, AThrowingCallbackIsLoggedAndTheLoopGoesOn) {
    auto thrower = SceneObject::Create("Thrower")->AddComponent<Scripted>();
    thrower->onUpdate = [] { throw std::runtime_error("boom in update"); };
    AddRecorder(SceneObject::Create("After"), "N");
    Frames(1);
    // The thrower was made first, so this line shows that the loop went on to the behaviours after
    // it.
    EXPECT_EQ(Lines("N.Update").size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom in update"));
    Frames(1);
    // One exception in each of the two frames: the behaviour is not dropped from the loop for
    // failing.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u) << "a failing behaviour is called again next frame";
}

TEST_F(BehaviourTest, OnDestroyOnlyForAwokenBehaviours) {
    auto sleeper = SceneObject::Create("Sleeper");
    // Inactive before the Recorder is added, so it never wakes, and its destruction passes without
    // OnDisable or OnDestroy.
    sleeper->SetActive(false);
    AddRecorder(sleeper, "Z");
    Destroy(sleeper);
    Frames(1);
    EXPECT_FALSE(sleeper);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(BehaviourTest, DestroyingOneComponentLeavesTheObject) {
    auto object = SceneObject::Create("Holder");
    auto first = AddRecorder(object, "X");
    auto second = AddRecorder(object, "Y");
    Frames(1);
    // Destroying through the component's handle takes X alone; Y, the object and its transform
    // remain.
    Destroy(first);
    Destroy(object->GetTransform());  // refused: the transform goes with its object only
    LineList frame = During([&] { Frames(1); });
    // Y also fills the frame with lines, so just the last two are compared. They are the
    // destruction, which follows the ordinary callbacks.
    EXPECT_EQ(LineList(frame.end() - 2, frame.end()), (LineList{"X.OnDisable", "X.OnDestroy"}));
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(object);
    EXPECT_EQ(object->GetComponents<Recorder>(), (std::vector<Ref<Recorder>>{second}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can not be destroyed apart from its object"));
}

TEST_F(BehaviourTest, ComponentsAddedFromAwakeWakeToo) {
    struct Spawner : Behaviour {
        void Awake() override {
            Note("Spawner.Awake");
            // The new component wakes inside this call, while the Awake of the Spawner is still
            // running.
            AddRecorder(Owner(), "Inner");
        }
    };
    auto object = SceneObject::Create("Nest");
    EXPECT_EQ(During([&] { object->AddComponent<Spawner>(); }),
              (LineList{"Spawner.Awake", "Inner.Awake", "Inner.OnEnable"}));
    // Three components: the transform each object has, the Spawner and the Recorder it added.
    EXPECT_EQ(object->ComponentCount(), 3u);
}

TEST_F(BehaviourTest, ApplicationNotificationsReachEnabledActiveBehaviours) {
    AddRecorder(SceneObject::Create("On"), "On");
    auto off = SceneObject::Create("Off");
    AddRecorder(off, "Off");
    // Switched off after waking, so it has had its Awake and is passed over just for being
    // inactive.
    off->SetActive(false);
    Journal().clear();
    GetEngine().ApplicationPause(true);
    GetEngine().ApplicationPause(false);
    GetEngine().ApplicationFocus(false);
    GetEngine().ApplicationFocus(true);
    EXPECT_EQ(Journal(), (LineList{"On.Pause", "On.Resume", "On.Blur", "On.Focus"}));
}

TEST_F(BehaviourTest, QuitCallsOnApplicationQuitThenDestroysEverything) {
    AddRecorder(SceneObject::Create("Scene"), "S");
    auto kept = SceneObject::Create("Kept");
    AddRecorder(kept, "P");
    // Takes the object out of the scene's fate on a load, which puts it after the scene's own
    // objects when the engine quits.
    GetEngine().Scenes().KeepAcrossLoads(kept);
    Frames(1);
    // Both behaviours hear of the quit before anything is destroyed, so in OnApplicationQuit they
    // can still reach each other. The scene's object is then taken down completely before the kept
    // one is touched.
    EXPECT_EQ(During([&] { GetEngine().Quit(); }),
              (LineList{"S.Quit", "P.Quit", "S.OnDisable", "S.OnDestroy", "P.OnDisable", "P.OnDestroy"}));
    EXPECT_TRUE(GetEngine().IsShutDown());
    EXPECT_FALSE(kept);
    // An engine that has quit can not be stepped again; the call throws and runs no frame.
    EXPECT_THROW(GetEngine().Step(0.02), Usage);
}

}  // namespace
}  // namespace engine::testing
