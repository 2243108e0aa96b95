// A whole match in the play level, played by a script: two escapers (the player and one more) and a hunter on
// the level as it loads, moved only through their input controllers (a direction each frame, then a stop), never
// placed. The escapers read three key boxes (the unlock events answered by a scripted answerer), open an escape
// door, walk through it to the exit and leave; the stage's rules take the match through its phases and raise End
// once.
#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/IUnlockCtrler.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/role/Model.h"
#include "game/stage/stage/Phase.h"
#include "game/stage/stage/Stage.h"
#include "framework/app/widgets/FollowCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

// Answers every unlock event it is shown with Good, one frame later, as a player tapping at once would.
class ScriptedUnlock : public IUnlockCtrler {
public:
    void OnUnlock(std::function<void(UnlockRsl)> onRsl, int count) override {
        pending_ = std::move(onRsl);
        counts.push_back(count);
    }
    void OnUnlockCancel() override {
        pending_ = nullptr;
        ++cancels;
    }
    // The frame's tap: answers the challenge shown, if any.
    void Tap() {
        if (auto onRsl = std::exchange(pending_, nullptr)) {
            ++answers;
            onRsl(UnlockRsl::Good);
        }
    }

    std::vector<int> counts;  // readers counted by each challenge
    int answers = 0;
    int cancels = 0;

private:
    std::function<void(UnlockRsl)> pending_;
};

// Walks a role along waypoints by its input controller: each frame a unit direction towards the next waypoint
// (a move start first), and a stop at the last one, where the role stands and reads what it is in range of.
class Walker {
public:
    Walker(Ref<RoleBase> role, Ref<Role::Act::InputCtrler> input) : role(std::move(role)), input(std::move(input)) {}

    void Go(std::vector<Vector3> points) {
        route_ = std::move(points);
        next_ = 0;
        if (!moving_ && !route_.empty()) {
            input->OnMoveStart();
            moving_ = true;
        }
    }
    bool Arrived() const { return !moving_; }
    // Feeds this frame's input.
    void Step(float dt) {
        if (!moving_ || !role) return;  // arrived, or gone from play
        const Vector3 at = role->GetTransform().Position();
        Vector3 to = route_[next_] - at;
        to.y = 0;
        if (to.magnitude() < kReach) {
            if (++next_ == route_.size()) {
                input->OnMoveEnd();
                moving_ = false;
                return;
            }
            to = route_[next_] - at;
            to.y = 0;
        }
        to = to.normalized();
        input->OnMove(to.x, to.z, dt);
    }

    static constexpr float kReach = 0.15f;
    Ref<RoleBase> role;
    Ref<Role::Act::InputCtrler> input;

private:
    std::vector<Vector3> route_;
    std::size_t next_ = 0;
    bool moving_ = false;
};

class ScriptedMatchTest : public LevelFixture {
protected:
    // The roles forget their answerers before the engine's teardown, which may still cancel a challenge.
    ~ScriptedMatchTest() override {
        for (Walker& w : walkers)
            if (w.role) w.role->unlockCtrler = nullptr;
    }

    // A role set up as the match build sets it up (before the stage's Init), at a start point.
    Walker& Role(Vector3 at, Lineup side, int index, bool player, const std::string& name) {
        Built b = BuildRole(at, name);
        b.role->isPlayer = player;
        b.role->OnCreate(MakeModel(side, index, player));
        return walkers.emplace_back(b.role, b.input);
    }
    ScriptedUnlock& Answerer(Walker& w) {
        ScriptedUnlock& u = answerers.emplace_back();
        w.role->unlockCtrler = &u;
        return u;
    }

    // Runs frames, feeding every walker and tapping every answerer, until done() or seconds of game time have
    // passed; false on the time limit.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            for (Walker& w : walkers) w.Step(static_cast<float>(kDt));
            for (ScriptedUnlock& u : answerers) u.Tap();
            StepFrames(1);
            if (done()) return true;
        }
        return done();
    }
    // Where the walkers are, for failure messages.
    std::string Where() const {
        std::string out;
        for (const Walker& w : walkers)
            if (w.role) {
                const Vector3 p = w.role->GetTransform().Position();
                out += w.role->Owner().Name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                       std::to_string(p.z) + (w.Arrived() ? ") standing; " : ") walking; ");
            }
        return out;
    }
    bool AllArrived() const {
        for (const Walker& w : walkers)
            if (w.role && !w.Arrived()) return false;
        return true;
    }

    std::deque<Walker> walkers;
    std::deque<ScriptedUnlock> answerers;
};

TEST_F(ScriptedMatchTest, TwoEscapersReadThreeBoxesOpenADoorAndLeaveThroughTheExitEndingTheMatchOnce) {
    ASSERT_TRUE(LoadLevel()) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    Ref<Stage> stage = Stage::Instance();
    ASSERT_TRUE(stage);
    const Vector3 s = stage->escaperPoint->Position(), h = stage->hunterPoint->Position();
    // The traps lie on the straight legs to the south boxes; this match is about boxes, doors and the exit, so
    // they are taken up first.
    if (Ref<engine::SceneObject> items = engine::SceneObject::Find("Items"))
        for (std::size_t i = 0; i < items->GetTransform().ChildCount(); ++i) {
            engine::SceneObject& item = items->GetTransform().Child(i)->Owner();
            if (item.Name().starts_with("Trap")) engine::Destroy(Ref<engine::SceneObject>(item));
        }
    StepFrames(1);

    Walker& player = Role(s, Lineup::Escaper, 0, true, "Player");
    Walker& mate = Role(s + Vector3{-1, 0, 0}, Lineup::Escaper, 1, false, "Mate");
    Walker& hunter = Role(h, Lineup::Hunter, 0, false, "Hunter");
    ScriptedUnlock& mateAnswers = Answerer(mate);

    std::vector<std::string> events;
    for (Stage::Event ev : {Stage::Event::Init, Stage::Event::Start, Stage::Event::End})
        Stage::On(ev, Stage::Action([&events, ev] { events.push_back(std::string(engine::EnumName(ev))); }));
    std::vector<Phase> phases;
    Stage::model().phase.On([&phases](Phase nv, Phase) { phases.push_back(nv); });

    Context ctx;
    ctx.escapers = {player.role, mate.role};
    ctx.hunters = {hunter.role};
    ctx.player = player.role;
    stage->Init(ctx);
    ASSERT_EQ(events, (std::vector<std::string>{"Init"}));
    EXPECT_EQ(Stage::model().aliveEscapers.Value(), 2);
    // The level's HUD gave the player its timing game at Init; the script answers in its place.
    ScriptedUnlock& playerAnswers = Answerer(player);

    // The opening: the flight over the level, then Start with the rig under the player.
    ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }, 6)) << "no Start";
    EXPECT_EQ(events.back(), "Start");
    EXPECT_EQ(FollowCamera::Instance()->root->Parent(), Ref<engine::Transform>(player.role->GetTransform()));
    StepFrames(1);  // the controllers are installed on the first frame

    // Three key boxes, both escapers reading each together; the mate one step to the west of the player.
    const auto both = [&](std::vector<Vector3> route) {
        player.Go(route);
        for (Vector3& p : route) p.x -= 1;
        mate.Go(route);
    };
    struct Leg {
        int box;
        std::vector<Vector3> route;  // the player's; the last point 1 m south of the box
    };
    const std::vector<Leg> legs = {
        {0, {{-18, 0, -10}}},                                    // K0, straight from S, south of the low wall
        {1, {{-16, 0, -11.5f}, {16, 0, -11.5f}, {18, 0, -10}}},  // K1, below the low walls
        {2, {{8, 0, -7}, {0, 0, -7}, {0, 0, -1}}},               // K2, between the crates
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE("key box " + std::to_string(leg.box));
        Ref<KeyBox> box = stage->keyBoxes[static_cast<std::size_t>(leg.box)];
        const int keys = Stage::model().gettedKey.Value();
        both(leg.route);
        ASSERT_TRUE(RunUntil([&] { return AllArrived(); }, 30)) << "the walk did not arrive: " << Where();
        EXPECT_EQ(box->readingRoles.size(), 2u) << "both stand in range and read";
        ASSERT_TRUE(RunUntil([&] { return box->isFinish.Value(); }, 10)) << "the box was not read out";
        EXPECT_EQ(Stage::model().gettedKey.Value(), keys + 1);
    }
    // Each box raised its four events once, each shown to both readers with a count of two.
    EXPECT_EQ(playerAnswers.counts, std::vector<int>(3 * 4, 2));
    EXPECT_EQ(mateAnswers.counts, std::vector<int>(3 * 4, 2));
    EXPECT_EQ(playerAnswers.answers, 3 * 4) << "the player taps first and decides every event";
    EXPECT_EQ(playerAnswers.cancels, 3) << "each finished box puts its challenge away";
    EXPECT_EQ(mateAnswers.cancels, 3);
    // The third key: the doors open up, the other boxes finish by themselves, the key count stays at 3.
    EXPECT_EQ(Stage::model().gettedKey.Value(), 3);
    EXPECT_EQ(Stage::model().phase.Value(), Phase::UnlockDoor);
    for (const Ref<KeyBox>& box : stage->keyBoxes) EXPECT_TRUE(box->isFinish.Value());
    for (const Ref<EscapeDoor>& door : stage->escapeDoors) EXPECT_TRUE(door->isEnable.Value());

    // The east escape door: the player reads it from its outdoor anchor, the mate waits beside.
    Ref<EscapeDoor> door = stage->escapeDoors[1];
    const Vector3 outdoor = door->outdoorAnchor->Position();
    player.Go({{1.2f, 0, -1}, {1.2f, 0, 6}, {outdoor.x, 0, outdoor.z}});  // round K2's chest
    mate.Go({{-1, 0, 6}, {outdoor.x - 1, 0, outdoor.z}});
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); }, 30)) << "the walk to the door did not arrive: " << Where();
    ASSERT_TRUE(RunUntil([&] { return door->isOpen.Value(); }, 5)) << "the door was not opened";
    EXPECT_EQ(Stage::model().phase.Value(), Phase::Escape);
    RunUntil([] { return false; }, 0.3);  // the leaf turns in 0.25 s
    EXPECT_NEAR(door->axis->LocalEulerAngles().y, 270, 1) << "swung indoor";

    // Through the doorway (east of the leaf, which lies along x = 6 now) to the exit: the mate first, then the
    // player, whose exit ends the match with no escaper left standing.
    const Vector3 exit = stage->exit->GetTransform().Position();
    const std::shared_ptr<Role::Model> playerModel = player.role->model, mateModel = mate.role->model;
    const std::vector<Vector3> through = {{outdoor.x, 0, outdoor.z}, {outdoor.x, 0, 15}, {exit.x, 0, exit.z}};
    mate.Go(through);
    ASSERT_TRUE(RunUntil([&] { return mateModel->isExit.Value(); }, 30)) << "the mate did not get out: " << Where();
    EXPECT_EQ(Stage::model().aliveEscapers.Value(), 1);
    EXPECT_EQ(events.size(), 2u) << "the match goes on while the player plays";
    player.Go(through);
    ASSERT_TRUE(RunUntil([&] { return playerModel->isExit.Value(); }, 30)) << "the player did not get out: " << Where();
    EXPECT_EQ(Stage::model().aliveEscapers.Value(), 0);
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"Init", "Start", "End"}));
    EXPECT_TRUE(stage->isEnd());
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::UnlockDoor, Phase::Escape}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
