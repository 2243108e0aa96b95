/*
 * Follows a match from set-up to teardown in a scene built in code: the opening flight, the key
 * and door phases, the ways to end, and what is left once the stage is gone. MakeMatch builds the
 * scene and fills a Context but leaves Init to the caller, while Started also runs Init and the
 * frames up to Start. Tests then change the observables of boxes, doors and role models, and read
 * the outcome from the stage's model and from the events that Listen records. Model and event
 * handlers are reached through static members, so the fixture tears down before and after each
 * test.
 */
#include "game/stage/stage/Stage.h"

#include "tests/game/stage/support/StageFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/Exit.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/stage/StageCtrler.h"
#include "game/stage/stage/StageEntry.h"
#include "framework/app/widgets/FollowCamera.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using engine::Transform;

constexpr float kNear = 1e-3f;

// A play scene built in code as Stage_001 lays it out, without the game manager: the camera rig (a root) with
// the follow camera and its inner camera, the map camera, both start points, the exit, key boxes, escape doors
// and a match of four escapers (the first the player's when the player escapes) and one hunter.
class StageTest : public StageFixture {
protected:
    // Handles to what MakeMatch built. The refs do not keep the objects alive: after a destroy,
    // m.stage tests false, which the teardown test relies on. ctx is prepared here but reaches the
    // stage only when a test passes it to Init.
    struct Match {
        Ref<Stage> stage;
        Ref<Transform> rig;
        Ref<engine::Camera> inner;
        Ref<engine::Camera> map;
        std::vector<Ref<KeyBox>> boxes;
        std::vector<Ref<EscapeDoor>> doors;
        std::vector<Built> escapers;
        Built hunter;
        Context ctx;
    };

    // The engine's class registry and the stage's static state are shared by the tests of a
    // process, so anything an earlier test left in the stage is torn down before this one builds
    // its scene.
    StageTest() {
        RegisterGameTypes(engine::ClassRegistry::Global());  // the buff kinds the roles' own operations start
        StageEntry::Teardown();
        Floor();
    }
    // The handlers of a test refer to its locals: none may hear the engine's own teardown.
    ~StageTest() override { StageEntry::Teardown(); }

    static Ref<Transform> Point(const std::string& name, Vector3 at) {
        Ref<engine::SceneObject> go = engine::SceneObject::Create(name);
        go->GetTransform().Position(at);
        return Ref<Transform>(go->GetTransform());
    }

    // A role set up by the match build's steps: isPlayer before OnCreate.
    Built Role(Vector3 at, Lineup side, int index, bool isPlayer) {
        Built b = BuildRole(at, side == Lineup::Hunter ? "Hunter" : "Escaper");
        b.role->isPlayer = isPlayer;
        b.role->OnCreate(MakeModel(side, index, true));
        return b;
    }

    // The stage wakes with its fields set, as a loaded scene's does.
    Match MakeMatch(Lineup player = Lineup::Escaper, int keyBoxes = 5, int escapeDoors = 2, int keyNeed = 3,
                    bool skipAnime = false) {
        Match m;
        // Created without a parent, so the rig starts as a root. The tests use that to tell its
        // states apart: no parent during the flight and after the end, the player's transform as
        // parent while the match is played.
        Ref<engine::SceneObject> rigObject = engine::SceneObject::Create("CameraRig");
        m.rig = Ref<Transform>(rigObject->GetTransform());
        Ref<engine::SceneObject> fcObject = engine::SceneObject::Create("FollowCamera", m.rig);
        fcObject->GetTransform().LocalPosition({0, 9, -9});
        Ref<FollowCamera> fc = fcObject->AddComponent<FollowCamera>();
        Ref<engine::SceneObject> innerObject =
            engine::SceneObject::Create("InnerCamera", Ref<Transform>(fcObject->GetTransform()));
        m.inner = innerObject->AddComponent<engine::Camera>();
        fc->root = m.rig;
        fc->innerCamera = m.inner;
        m.map = engine::SceneObject::Create("MapCamera")->AddComponent<engine::Camera>();

        Ref<engine::SceneObject> stageObject = engine::SceneObject::Create("Stage");
        // Inactive until the fields are set, because an active object would wake the stage as soon
        // as the component is added. The wake switches the map camera off, so mapCamera in
        // particular must be assigned before SetActive(true).
        stageObject->SetActive(false);
        m.stage = stageObject->AddComponent<Stage>();
        m.stage->skipAnime = skipAnime;
        m.stage->hunterPoint = Point("HunterPoint", {0, 0.05f, 8});
        m.stage->escaperPoint = Point("EscaperPoint", {0, 0.05f, -15});
        m.stage->fCamera = fc;
        m.stage->mapCamera = m.map;
        m.stage->keyNeed = keyNeed;
        Ref<engine::SceneObject> exitObject = engine::SceneObject::Create("Exit");
        exitObject->GetTransform().Position({0, 0, 17.5f});
        m.stage->exit = exitObject->AddComponent<Exit>();
        for (int i = 0; i < keyBoxes; ++i) {
            Ref<engine::SceneObject> go = engine::SceneObject::Create("KeyBox" + std::to_string(i));
            // Five boxes stand in a row at x = -20, -10, 0, 10 and 20.
            go->GetTransform().Position({-20.0f + 10.0f * static_cast<float>(i), 0, -9});
            m.boxes.push_back(go->AddComponent<KeyBox>());
        }
        m.stage->keyBoxes = m.boxes;
        for (int i = 0; i < escapeDoors; ++i) {
            Ref<engine::SceneObject> go = engine::SceneObject::Create("EscapeDoor" + std::to_string(i));
            // Only the first door goes to the left; a third one would stand on the second.
            go->GetTransform().Position({i == 0 ? -7.0f : 7.0f, 0, 13});
            m.doors.push_back(go->AddComponent<EscapeDoor>());
        }
        m.stage->escapeDoors = m.doors;
        stageObject->SetActive(true);

        // For a side that is neither, this is false, so the hunter's role becomes the player. It
        // is still created with a hunter's model, and only its lineup field is overwritten at the
        // end.
        const bool escaping = player == Lineup::Escaper;
        for (int i = 0; i < 4; ++i)
            m.escapers.push_back(
                Role({-3.0f + 2.0f * static_cast<float>(i), 0, -15}, Lineup::Escaper, i, escaping && i == 0));
        m.hunter = Role({0, 0, 8}, Lineup::Hunter, 0, !escaping);
        for (const Built& b : m.escapers) m.ctx.escapers.push_back(b.role);
        m.ctx.hunters.push_back(m.hunter.role);
        m.ctx.player = escaping ? m.escapers[0].role : m.hunter.role;
        // A side that is neither (a corrupt configuration): the player's role keeps its place in its list.
        if (player != Lineup::Escaper && player != Lineup::Hunter) m.ctx.player->lineup = player;
        return m;
    }

    // Counts the stage's events as both kinds of handlers hear them.
    struct Heard {
        std::vector<std::string> order;
        int starts = 0;
        int ends = 0;
        // Stays at -1 until a Start is heard, so it cannot be taken for a start at time 0.
        double startTime = -1;
    };
    // Registers two handlers for each event, one without and one with the stage argument, so a
    // single raise adds two entries, such as "Init" and "Init(stage)". The counters are raised in
    // the plain handler alone, which makes starts and ends count raises and not handlers. The
    // handlers hold a reference to heard, so it must live as long as events can still be raised.
    static void Listen(Heard& heard) {
        for (Stage::Event ev :
             {Stage::Event::Init, Stage::Event::Async, Stage::Event::Start, Stage::Event::End, Stage::Event::Destroy}) {
            Stage::On(ev, Stage::Action([&heard, ev] {
                          heard.order.push_back(std::string(engine::EnumName(ev)));
                          if (ev == Stage::Event::Start) {
                              ++heard.starts;
                              heard.startTime = engine::Time::Now();
                          }
                          if (ev == Stage::Event::End) ++heard.ends;
                      }));
            Stage::On(ev, Stage::StageAction([&heard, ev](const Ref<Stage>& stage) {
                          heard.order.push_back(std::string(engine::EnumName(ev)) + (stage ? "(stage)" : "(none)"));
                      }));
        }
    }

    // Runs the match to its Start without a flight.
    Match Started(Lineup player = Lineup::Escaper, int keyBoxes = 5, int keyNeed = 3) {
        // Skips the flight, so Start comes on the first tick after Init and two frames are enough
        // to pass it. Handlers that a test registers on the returned match have missed Init, Async
        // and Start, and an ends count therefore begins at 0.
        Match m = MakeMatch(player, keyBoxes, 2, keyNeed, true);
        m.stage->Init(m.ctx);
        StepFrames(2);
        return m;
    }

    static Stage::Model& M() { return Stage::model(); }
};

// ==== set-up ====

TEST_F(StageTest, InitStoresTheRolesResetsTheModelAndRaisesInitThenAsync) {
    Match m = MakeMatch(Lineup::Escaper, 5, 2, 3, true);
    Heard heard;
    Listen(heard);
    // What every handler of Init sees of the model, and a queued handler that waits for the match.
    std::vector<std::string> seen;
    Stage::On(
        Stage::Event::Init, Stage::Action([&] {
            seen.push_back(fmt::format("Init phase={} keys={} alive={} ctrler={}", engine::EnumName(M().phase.Value()),
                                       M().gettedKey.Value(), M().aliveEscapers.Value(), m.stage->ctrler() != nullptr));
        }));
    // The stage object exists by now but its match is not set up, so the action is queued. The
    // order in seen shows that it runs after the handler of Init, when the context already holds
    // the four escapers.
    Stage::RunWithStage(Stage::StageAction([&](const Ref<Stage>& stage) {
        seen.push_back(fmt::format("queued escapers={}", stage->ctx.escapers.size()));
    }));
    int keyNotices = 0;
    M().gettedKey.On(Observable<int>::Handler([&](int, int) { ++keyNotices; }));
    // QuiteSet changes the value without a notice; keyNotices would otherwise reach 2. Starting
    // from -1 makes the reset to 0 a real change, so exactly one notice is expected.
    M().gettedKey.QuiteSet(-1);  // as made: the run's first match

    m.stage->Init(m.ctx);
    EXPECT_EQ(heard.order, (std::vector<std::string>{"Init", "Init(stage)", "Async", "Async(stage)"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"Init phase=GetKey keys=0 alive=4 ctrler=true", "queued escapers=4"}));
    EXPECT_EQ(keyNotices, 1) << "-1 to 0";
    EXPECT_EQ(m.stage->ctx.player, m.escapers[0].role);
    EXPECT_EQ(heard.starts, 0) << "never inside Init";

    // Once the match is set up, a handler runs at once.
    int atOnce = 0;
    // Same call as the queued one above, but the match exists now, so the count is already 1 when
    // the next line reads it.
    Stage::RunWithStage(Stage::StageAction([&](const Ref<Stage>&) { ++atOnce; }));
    EXPECT_EQ(atOnce, 1);
}

TEST_F(StageTest, ASecondMatchOfTheRunNotifiesOnlyRealChanges) {
    // Init runs twice on one stage here. The second run puts the values back but keeps the
    // listeners, and an observable notifies only if its value differs: keys go from 2 to 0 and are
    // heard, the phase is GetKey before and after and is not.
    Match m = Started();
    M().gettedKey.Value(2);
    int keyNotices = 0;
    int phaseNotices = 0;
    M().gettedKey.On(Observable<int>::Handler([&](int, int) { ++keyNotices; }));
    M().phase.On(Observable<Phase>::Handler([&](const Phase&, const Phase&) { ++phaseNotices; }));
    m.stage->Init(m.ctx);
    EXPECT_EQ(keyNotices, 1) << "2 to 0";
    EXPECT_EQ(phaseNotices, 0) << "GetKey already";
    EXPECT_EQ(M().aliveEscapers.Value(), 4);
}

// ==== opening ====

struct FlightCase {
    // When starts is false the test returns before it reads from and to, so such a case can leave
    // both empty.
    const char* name;
    Lineup side;
    bool starts;
    Vector3 from;  // where the rig is placed
    Vector3 to;    // where it arrives
};

class StageFlightTest : public StageTest, public ::testing::WithParamInterface<FlightCase> {};

// The flight waits 1 s, moves for 3 s and waits 1 s again, so the rig arrives at 4 s and Start
// follows at 2 x 1 + 3 = 5 s. The inner camera's dolly overlaps the move: out from 0.5 s to 1.5 s,
// back in from 3.5 s to 4.5 s. The samples lie 0.05 s to the side of these edges, so the frame on
// which a tween ends does not decide the result.
TEST_P(StageFlightTest, TheFlightRunsFromTheSidesPointAndStartsAtFiveSeconds) {
    const FlightCase& c = GetParam();
    Match m = MakeMatch(c.side);
    Heard heard;
    Listen(heard);
    const double t0 = engine::Time::Now();
    m.stage->Init(m.ctx);
    ASSERT_FALSE(m.map->Owner().ActiveSelf()) << "off from the stage's wake";
    // With an unknown side there is no flight and no Start. Eight seconds is well past the 5 s at
    // which a flight would have raised it.
    if (!c.starts) {
        AdvanceSeconds(8);
        EXPECT_EQ(heard.starts, 0);
        EXPECT_EQ(m.rig->Parent(), Ref<Transform>()) << "the rig stays where it was";
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
        EXPECT_FALSE(m.map->Owner().ActiveSelf());
        return;
    }
    EXPECT_EQ(m.rig->Parent(), Ref<Transform>()) << "a root";
    EXPECT_NEAR(Vector3::Distance(m.rig->Position(), c.from), 0, kNear);

    // Advances to a time counted from t0 and not by a step, so what one call overshoots is not
    // added to the next. The times must rise from call to call, or the span handed on would be
    // negative.
    const auto at = [&](double t) { AdvanceSeconds(t0 + t - engine::Time::Now()); };
    const auto innerZ = [&] { return m.inner->GetTransform().LocalPosition().z; };
    at(0.95);
    EXPECT_NEAR(Vector3::Distance(m.rig->Position(), c.from), 0, kNear) << "waits 1 s";
    at(1.55);
    EXPECT_NEAR(innerZ(), Stage::kDollyZ, kNear) << "pulled back from 0.5 s to 1.5 s";
    at(3.45);
    EXPECT_NEAR(innerZ(), Stage::kDollyZ, kNear) << "held until 3.5 s";
    at(4.55);
    EXPECT_NEAR(Vector3::Distance(m.rig->Position(), c.to), 0, kNear) << "arrived at 4 s";
    EXPECT_NEAR(innerZ(), 0, kNear) << "back in at 4.5 s";
    EXPECT_EQ(heard.starts, 0);
    at(5.2);
    ASSERT_EQ(heard.starts, 1);
    // The lower bound leaves room for rounding only, since Start must not come early. The upper
    // one allows two frames, because a timer can fire only on a tick.
    EXPECT_GE(heard.startTime - t0, 5.0 - 1e-6);
    EXPECT_LT(heard.startTime - t0, 5.0 + 2 * kDt) << "Start at 2 x wait + move";
    EXPECT_EQ(m.rig->Parent(), Ref<Transform>(m.stage->ctx.player->GetTransform())) << "rides with the player";
    EXPECT_NEAR(m.rig->LocalPosition().magnitude(), 0, kNear);
    EXPECT_TRUE(m.map->Owner().ActiveSelf());
    EXPECT_EQ(heard.order.back(), "Start(stage)");
}

// The escaper's view flies from the escapers' start point to the exit, the hunter's from the
// hunter's start point to the escapers'. The distances differ, 32.5 and 23 along z, yet both
// flights must keep the same timetable. The value 7 stands for a lineup that matches neither side.
INSTANTIATE_TEST_SUITE_P(Side, StageFlightTest,
                         ::testing::Values(FlightCase{"Escaper", Lineup::Escaper, true, {0, 0.05f, -15}, {0, 0, 17.5f}},
                                           FlightCase{"Hunter", Lineup::Hunter, true, {0, 0.05f, 8}, {0, 0.05f, -15}},
                                           FlightCase{"Other", static_cast<Lineup>(7), false, {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, SkipAnimeWithoutTheGameManagerStartsOnTheNextTickWithoutAFlight) {
    Match m = MakeMatch(Lineup::Escaper, 5, 2, 3, true);
    Heard heard;
    Listen(heard);
    // Because Start is held back to the next tick, code that runs after Init returns can still
    // subscribe to it. The ten extra frames at the end show that the skipped opening raises it
    // once and does not repeat.
    m.stage->Init(m.ctx);
    EXPECT_EQ(heard.starts, 0) << "never inside Init";
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "no flight";
    StepFrames(1);
    EXPECT_EQ(heard.starts, 1);
    EXPECT_EQ(m.rig->Parent(), Ref<Transform>(m.escapers[0].role->GetTransform()));
    EXPECT_TRUE(m.map->Owner().ActiveSelf());
    StepFrames(10);
    EXPECT_EQ(heard.starts, 1);
}

// ==== keys and doors ====

TEST_F(StageTest, KeysAreCountedToKeyNeedThenEveryEscapeDoorIsEnabled) {
    Match m = Started();
    std::vector<Phase> phases;
    M().phase.On(Observable<Phase>::Handler([&](const Phase& nv, const Phase&) { phases.push_back(nv); }));

    // With keyNeed 3, box 1 brings the count to 1, its way back to false leaves it there, and box
    // 3 makes it 2. Neither the phase nor the doors may move yet; box 0 then gives the third key,
    // and the phase change and the enabled doors follow within that same call.
    m.boxes[1]->isFinish.Value(true);
    m.boxes[1]->isFinish.Value(false);  // a box that goes back counts nothing
    m.boxes[3]->isFinish.Value(true);
    EXPECT_EQ(M().gettedKey.Value(), 2);
    EXPECT_EQ(M().phase.Value(), Phase::GetKey);
    for (const Ref<EscapeDoor>& door : m.doors) EXPECT_FALSE(door->isEnable.Value());

    m.boxes[0]->isFinish.Value(true);
    EXPECT_EQ(M().gettedKey.Value(), 3);
    EXPECT_EQ(phases, std::vector<Phase>{Phase::UnlockDoor});
    for (const Ref<EscapeDoor>& door : m.doors) EXPECT_TRUE(door->isEnable.Value());

    // The other boxes finish (by themselves, on the phase) and count nothing.
    for (const Ref<KeyBox>& box : m.boxes) box->isFinish.Value(true);
    // Setting a finished box to true again is no change and would prove nothing. Box 1 is
    // therefore taken back first, so that a real change from false to true happens after the key
    // phase and must still not be counted.
    m.boxes[1]->isFinish.Value(false);
    m.boxes[1]->isFinish.Value(true);
    EXPECT_EQ(M().gettedKey.Value(), 3);
    EXPECT_EQ(phases, std::vector<Phase>{Phase::UnlockDoor});
}

// A keyNeed of 0 or less switches the counting off; it does not mean that the need is met at once.
// The count stays 0 even with three finished boxes, and the doors stay disabled. With two boxes
// for a need of 3, both are counted and the phase simply never advances.
TEST_F(StageTest, TooFewBoxesOrNoKeyNeedKeepTheKeyPhase) {
    struct Case {
        const char* name;
        int boxes;
        int keyNeed;
        int counted;
    };
    for (const Case& c : {Case{"fewer boxes", 2, 3, 2}, Case{"keyNeed 0", 3, 0, 0}, Case{"keyNeed -1", 3, -1, 0}}) {
        SCOPED_TRACE(c.name);
        Match m = Started(Lineup::Escaper, c.boxes, c.keyNeed);
        for (const Ref<KeyBox>& box : m.boxes) box->isFinish.Value(true);
        EXPECT_EQ(M().gettedKey.Value(), c.counted);
        EXPECT_EQ(M().phase.Value(), Phase::GetKey);
        for (const Ref<EscapeDoor>& door : m.doors) EXPECT_FALSE(door->isEnable.Value());
        // The model is shared by all stages, so the old stage has to go, and reset it, before the
        // next case builds its own. Destroy takes effect at the end of a frame, hence the step.
        engine::Destroy(Ref<engine::SceneObject>(m.stage->Owner()));
        StepFrames(1);
    }
}

TEST_F(StageTest, TheFirstEscapeDoorToOpenGivesEscape) {
    Match m = Started();
    // Three finished boxes meet the default keyNeed, so the phase is UnlockDoor before the
    // listener is added and the list holds only what the doors cause.
    for (int i = 0; i < 3; ++i) m.boxes[static_cast<std::size_t>(i)]->isFinish.Value(true);
    std::vector<Phase> phases;
    M().phase.On(Observable<Phase>::Handler([&](const Phase& nv, const Phase&) { phases.push_back(nv); }));
    m.doors[1]->isOpen.Value(true);
    EXPECT_EQ(M().phase.Value(), Phase::Escape);
    // This alone cannot show that the doors are no longer heard, since setting Escape over Escape
    // gives no notice. Putting the phase back by hand makes a further Escape visible as a third
    // entry.
    m.doors[0]->isOpen.Value(true);
    M().phase.Value(Phase::UnlockDoor);  // were the doors still heard, the next change would set Escape again
    m.doors[0]->isOpen.Value(false);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Escape, Phase::UnlockDoor}));
}

// ==== ends ====

using Models = std::vector<std::shared_ptr<Role::Model>>;

// The end function works on the role models directly, so a case tests the stage's rules without
// the roles' own operations. Index 0 is the player's model only if player is Escaper; otherwise
// the player is the hunter, who is not in the list.
struct EndCase {
    const char* name;
    Lineup player;
    // Drives the match to its end: the role observables as the rules read them, or the give-up.
    void (*end)(Stage& stage, const Models& escapers);
};

void Exit0(Stage&, const Models& e) { e[0]->isExit.Value(true); }
void Die0(Stage&, const Models& e) { e[0]->isDead.Value(true); }
// Takes the count from 4 to 0 by HP alone, with nobody dead or out. The match must end on the last
// of the four changes and not before.
void AllDown(Stage&, const Models& e) {
    for (const auto& model : e) model->isHpZero.Value(true);
}
void AllOut(Stage&, const Models& e) {
    // The last escaper standing is the player, who leaves: one End for two conditions met by one change.
    for (std::size_t i = 1; i < e.size(); ++i) e[i]->isHpZero.Value(true);
    // Both the player's own exit and the drop of the count from 1 to 0 come from this one change,
    // so a rule set that does not remember its end would raise End twice.
    e[0]->isExit.Value(true);
}
void GiveUp(Stage& stage, const Models&) { stage.Giveup(); }

class StageEndTest : public StageTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(StageEndTest, TheMatchEndsOnceAndClosesWithThePullBack) {
    const EndCase& c = GetParam();
    Match m = Started(c.player);
    Heard heard;
    Listen(heard);
    // Taken while the rig is still a child of the player. When the rig becomes a root again it
    // must keep this world position, not fall back to its local one, or the view would jump.
    Vector3 rigAt = m.rig->Position();
    Models models;
    for (const Built& b : m.escapers) models.push_back(b.role->model);
    c.end(*m.stage, models);
    ASSERT_EQ(heard.ends, 1);
    EXPECT_TRUE(m.stage->isEnd());
    EXPECT_FALSE(m.map->Owner().ActiveSelf());
    EXPECT_EQ(m.rig->Parent(), Ref<Transform>()) << "left where it is";
    EXPECT_NEAR(Vector3::Distance(m.rig->Position(), rigAt), 0, kNear);

    // Every other end afterwards changes nothing.
    for (auto& b : m.escapers) {
        // These changes meet the end conditions once more, this time through all four escapers,
        // while the pull-back is still running. The count of ends must stay at 1, and the
        // pull-back must still arrive as if nothing had happened.
        b.role->model->isHpZero.Value(true);
        b.role->model->isExit.Value(true);
        b.role->model->isDead.Value(true);
    }
    m.stage->Giveup();
    AdvanceSeconds(1.1);
    EXPECT_EQ(heard.ends, 1);
    EXPECT_NEAR(m.inner->GetTransform().LocalPosition().z, Stage::kDollyZ, kNear) << "pulled back in 1 s";
}

// The player's own exit or death is tried with an escaper as player, the empty count with a
// hunter, and giving up with both, since that does not depend on the side.
INSTANTIATE_TEST_SUITE_P(Condition, StageEndTest,
                         ::testing::Values(EndCase{"PlayerEscaperExits", Lineup::Escaper, &Exit0},
                                           EndCase{"PlayerEscaperDies", Lineup::Escaper, &Die0},
                                           EndCase{"EveryEscaperDown", Lineup::Hunter, &AllDown},
                                           EndCase{"LastEscaperStandingLeaves", Lineup::Escaper, &AllOut},
                                           EndCase{"GiveUpAsEscaper", Lineup::Escaper, &GiveUp},
                                           EndCase{"GiveUpAsHunter", Lineup::Hunter, &GiveUp}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, TheEscaperCountCountsEachEscaperOnceAndAHunterPlayerEndsOnlyByIt) {
    // An escaper counts as alive while it is neither at HP 0 nor out. From 4, the first one leaves
    // the count when knocked down and the second when it exits, which gives 2; the third goes by
    // HP at 1, and the fourth brings 0 and the end.
    Match m = Started(Lineup::Hunter);
    Heard heard;
    Listen(heard);
    std::vector<int> counts;
    M().aliveEscapers.On(Observable<int>::Handler([&](int nv, int) { counts.push_back(nv); }));
    Role::Model& first = *m.escapers[0].role->model;
    first.isHpZero.Value(true);  // knocked down
    first.isExit.Value(true);    // and carried out through the exit at HP 0: still one
    EXPECT_EQ(M().aliveEscapers.Value(), 3);
    m.escapers[1].role->model->isExit.Value(true);
    first.isHpZero.Value(false);                    // revived, but out already
    m.escapers[2].role->model->isDead.Value(true);  // the count reads exits and HP only
    EXPECT_EQ(M().aliveEscapers.Value(), 2);
    // Five changes so far but two notices: leaving after a knock-down, being revived while out,
    // and isDead on its own do not move the count.
    EXPECT_EQ(counts, (std::vector<int>{3, 2}));
    m.escapers[2].role->model->isHpZero.Value(true);
    EXPECT_EQ(heard.ends, 0);
    m.escapers[3].role->model->isHpZero.Value(true);
    EXPECT_EQ(M().aliveEscapers.Value(), 0);
    EXPECT_EQ(heard.ends, 1);
    // The count goes on following the roles after the end, here from 0 back to 1, but the end
    // itself is final.
    m.escapers[3].role->model->isHpZero.Value(false);  // revived after the end
    EXPECT_EQ(M().aliveEscapers.Value(), 1);
    EXPECT_EQ(heard.ends, 1);
}

TEST_F(StageTest, AnEscaperPlayerKnockedDownPlaysOn) {
    Match m = Started(Lineup::Escaper);
    Heard heard;
    Listen(heard);
    // HP 0 takes the player out of the count, as with any escaper, yet the match runs on: together
    // with the second escaper's exit the count is 2. For an escaper who plays, only death, an
    // exit, an empty count or giving up ends it.
    m.escapers[0].role->model->isHpZero.Value(true);
    m.escapers[1].role->model->isExit.Value(true);
    EXPECT_EQ(M().aliveEscapers.Value(), 2);
    EXPECT_EQ(heard.ends, 0);
    m.escapers[0].role->model->isDead.Value(true);
    EXPECT_EQ(heard.ends, 1);
}

TEST_F(StageTest, TheRolesOwnKnockDownsAndExitEndTheMatchOnceWithThePlayerStillAlive) {
    Match m = Started(Lineup::Escaper);
    Heard heard;
    Listen(heard);
    StageEntry entry;
    std::vector<std::string> reports;
    entry.ListenStageEnd([&](std::string_view status) { reports.emplace_back(status); });
    // Uses the roles' own operation in place of the observables. Taking the full maxhp from three
    // escapers leaves the player as the one still counted.
    for (std::size_t i = 1; i < m.escapers.size(); ++i) m.escapers[i].role->SetHP(-m.escapers[i].role->model->maxhp);
    EXPECT_EQ(M().aliveEscapers.Value(), 1);
    EXPECT_EQ(heard.ends, 0);

    // OnExit changes isExit before it moves the status on, and End is raised from inside that
    // first change. The listener therefore reads Alive, although the status is Exited by the time
    // the call returns.
    m.escapers[0].role->OnExit();  // the last one standing leaves
    EXPECT_EQ(heard.ends, 1);
    EXPECT_EQ(reports, std::vector<std::string>{"Alive"}) << "the status from before the exit";
    EXPECT_EQ(M().aliveEscapers.Value(), 0);
    EXPECT_EQ(m.escapers[0].role->model->status.Value(), Role::Status::Exited);
    EXPECT_EQ(m.rig->Parent(), Ref<Transform>()) << "taken off the player before the player's object goes";
    EXPECT_TRUE(m.rig->Owner().ActiveInHierarchy());

    m.escapers[1].role->OnKill();  // after the end
    AdvanceSeconds(1.1);
    EXPECT_EQ(heard.ends, 1);
    EXPECT_EQ(reports.size(), 1u);
}

// ==== teardown ====

struct TeardownCase {
    const char* name;
    bool skipAnime;
    double runFor;    // seconds after Init before the stage goes
    bool ended;       // the player gave up
    double endedFor;  // seconds after the give-up before the stage goes (the pull-back takes 1 s)
    bool unload;      // the whole scene goes at once (a scene load), else only the stage (at the frame's end)
};

class StageTeardownTest : public StageTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(StageTeardownTest, TheStageLeavesNoTimerTweenRegistryEntryOrSubscription) {
    const TeardownCase& c = GetParam();
    Match m = MakeMatch(Lineup::Escaper, 5, 2, 3, c.skipAnime);
    Heard heard;
    Listen(heard);
    int phaseNotices = 0;
    M().phase.On(Observable<Phase>::Handler([&](const Phase&, const Phase&) { ++phaseNotices; }));
    m.stage->Init(m.ctx);
    if (c.runFor > 0) AdvanceSeconds(c.runFor);
    if (c.ended) m.stage->Giveup();
    if (c.endedFor > 0) AdvanceSeconds(c.endedFor);
    const int startsBefore = heard.starts;
    const int endsBefore = heard.ends;
    // Cleared just before the stage goes, so that a later count comes from the teardown or from
    // the changes made after it.
    phaseNotices = 0;
    ASSERT_GT(ColliderMgr::Instance().Count(), 0u) << "the roles' colliders are registered";

    if (c.unload) {
        // The scene source accepts any name and adds nothing, so loading "Empty" amounts to
        // unloading the whole match at once, roles included. The other branch removes the stage
        // alone and leaves roles, boxes and doors alive for the checks further down.
        GetEngine().Scenes().Source([](engine::Scene&) { return true; });
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Empty"));
    } else {
        engine::Destroy(Ref<engine::SceneObject>(m.stage->Owner()));
        StepFrames(1);
    }
    ASSERT_FALSE(m.stage);
    EXPECT_FALSE(Stage::Instance());
    EXPECT_EQ(heard.order.back(), "Destroy(stage)") << "raised before Instance is cleared";
    EXPECT_EQ(M().phase.Value(), Phase::GetKey);
    EXPECT_EQ(M().gettedKey.Value(), 0);
    EXPECT_EQ(M().aliveEscapers.Value(), 0);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "flight, dolly and pull-back ended";
    if (c.unload) EXPECT_EQ(ColliderMgr::Instance().Count(), 0u) << "no collider of the match is registered";

    // What listens from now on hears nothing of the match that went: no timer, tween or fade of it is left.
    Heard late;
    Listen(late);
    StepFrames(1);
    // Longer than the opening's 5 s and the pull-back's 1 s, so a timer or tween left behind would
    // have run out within this span and been heard.
    AdvanceSeconds(6);
    EXPECT_EQ(heard.starts, startsBefore);
    EXPECT_EQ(heard.ends, endsBefore);
    if (!c.unload) {
        // Everything the match heard still lives (roles, boxes, doors); none of it reaches the rules any more.
        for (const Ref<KeyBox>& box : m.boxes) box->isFinish.Value(true);
        // An open door would set the phase to Escape if the rules still listened, and the checks
        // below would see it in both the phase and the notices.
        for (const Ref<EscapeDoor>& door : m.doors) door->isOpen.Value(true);
        for (auto& b : m.escapers) {
            b.role->model->isHpZero.Value(true);
            b.role->model->isExit.Value(true);
            b.role->model->isDead.Value(true);
        }
    }
    EXPECT_EQ(heard.starts, startsBefore);
    EXPECT_EQ(heard.ends, endsBefore);
    EXPECT_EQ(late.order, std::vector<std::string>{});
    EXPECT_EQ(phaseNotices, 0) << "the model's listeners went with it";
    EXPECT_EQ(M().gettedKey.Value(), 0);
    EXPECT_EQ(M().aliveEscapers.Value(), 0);
    EXPECT_EQ(M().phase.Value(), Phase::GetKey);

    // The centres are empty: the next match's events reach only its own handlers.
    size_t heardBefore = heard.order.size();
    Match next = MakeMatch(Lineup::Escaper, 5, 2, 3, true);
    // The late listener was added after the teardown and may hear this match, so it is not checked
    // again. The first one belonged to the stage that went, and its list must not grow.
    next.stage->Init(next.ctx);
    StepFrames(1);
    EXPECT_EQ(heard.order.size(), heardBefore);
    EXPECT_EQ(Stage::Instance(), next.stage);
}

// The times pick different work in progress. At 0 s the skipped opening still waits for its tick;
// at 2 s the rig is moving; at 4.2 s it has arrived, but the dolly is on its way back and Start is
// still to come. After a give-up, 0.5 s falls in the middle of the pull-back and 1.5 s lies beyond
// it.
INSTANTIATE_TEST_SUITE_P(When, StageTeardownTest,
                         ::testing::Values(TeardownCase{"UnloadedBeforeTheSkippedOpeningsTick", true, 0, false, 0,
                                                        true},
                                           TeardownCase{"DuringTheFlight", false, 2.0, false, 0, false},
                                           TeardownCase{"UnloadedDuringTheFlight", false, 4.2, false, 0, true},
                                           TeardownCase{"DuringThePullBack", true, 0.5, true, 0.5, false},
                                           TeardownCase{"UnloadedDuringThePullBack", true, 0.5, true, 0.5, true},
                                           TeardownCase{"AfterThePullBack", true, 0.5, true, 1.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ==== scene queries ====

TEST_F(StageTest, IsInLockAreaTestsTheBoundsOfEveryLockArea) {
    Match m = MakeMatch();
    RoleBase& role = *m.escapers[1].role;
    EXPECT_FALSE(Stage::IsInLockArea(role)) << "no lock areas";
    for (float x : {-25.875f, 25.875f}) {
        Ref<engine::SceneObject> area = engine::SceneObject::Create("LockArea");
        area->GetTransform().Position({x, 0, 0});
        Ref<engine::BoxCollider> box = area->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Half of each size around the centre gives the limits: x from 22.25 to 29.5 on either
        // side, y from -0.5 to 2.5 and z from -3.75 to 3.75. So (29, 0.5, 3.5) is just inside,
        // while x = -22.1, z = 3.9 and y = 3.2 each miss by one axis.
        box->center = {0, 1, 0};
        box->size = {7.25f, 3, 7.5f};
        m.stage->lockAreas.push_back(box);
    }
    struct Case {
        Vector3 at;
        bool inside;
    };
    for (const Case& c : {Case{{-25, 0, 0}, true}, Case{{29, 0.5f, 3.5f}, true}, Case{{0, 0, 0}, false},
                          Case{{-22.1f, 0, 0}, false}, Case{{25, 0, 3.9f}, false}, Case{{25, 3.2f, 0}, false}}) {
        SCOPED_TRACE(fmt::format("({}, {}, {})", c.at.x, c.at.y, c.at.z));
        // No frame runs between the move and the query, so the answer has to follow the transform
        // at once and not wait for a physics step.
        role.GetTransform().Position(c.at);
        EXPECT_EQ(Stage::IsInLockArea(role), c.inside);
    }
    // Put back inside an area first, so that the false below can only come from the missing stage.
    role.GetTransform().Position({-25, 0, 0});
    engine::Destroy(Ref<engine::SceneObject>(m.stage->Owner()));
    StepFrames(1);
    EXPECT_FALSE(Stage::IsInLockArea(role)) << "no stage";
}

TEST_F(StageTest, SetTrapClonesTheTemplateAtThePositionAndWithoutOneWarns) {
    Match m = MakeMatch();
    Stage::SetTrap({1, 0, 1});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Stage] SetTrap: no trap template"));
    Ref<engine::SceneObject> pfb = engine::SceneObject::Create("Trap");
    // The template is turned by 45 degrees so that the last check means something: the clone must
    // come out unrotated at the given position, not with the template's rotation.
    pfb->GetTransform().Rotation(engine::Quaternion::Euler(0, 45, 0));
    m.stage->trapPfb = pfb;
    Stage::SetTrap({-12, 0, -11});
    Ref<engine::SceneObject> trap = engine::SceneObject::Find("Trap(Clone)");
    ASSERT_TRUE(trap);
    EXPECT_NEAR(Vector3::Distance(trap->GetTransform().Position(), {-12, 0, -11}), 0, kNear);
    EXPECT_NEAR(engine::Quaternion::Angle(trap->GetTransform().Rotation(), engine::Quaternion::identity), 0, 0.01f);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
