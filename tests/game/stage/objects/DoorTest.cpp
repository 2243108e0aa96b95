/*
 * Checks a door that is read open and shut by a role standing still for 3 s. Stand() starts a
 * read, which process and updateTimer follow; its end flips isOpen, and that switches the obstacle
 * and starts a turn of 0.25 s. The leaf is solid only while the door is shut and at rest. The
 * later tests interrupt this path: by moving, by a second turn, by destroying the door, and by
 * readers that leave, vanish or die.
 */
#include "game/stage/objects/Door.h"

#include "tests/game/stage/objects/ObjectsFixture.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class DoorTest : public ObjectsFixture {
protected:
    // Frames until the door's isOpen reads open (at most limit).
    int RunUntilOpen(const Ref<DoorBase>& door, bool open, int limit = 200) {
        int frames = 0;
        // If the door never changes this returns limit, so the caller has to check the door or the
        // count itself. The default of 200 frames is about 6.7 s.
        while (frames < limit && door->isOpen.Value() != open) {
            StepFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(DoorTest, AStandingRoleOpensTheDoorIn3SecondsAndMustStandAgainToShutIt) {
    DoorParts<Door> d = MakeDoor<Door>();
    Built a = MakeRole();
    Built b = MakeRole({0.8f, 0, 0});
    int changes = 0;
    // Counts calls, not states: one opening and one shutting must give exactly 2 at the end.
    d.door->isOpen.On([&](const bool&, const bool&) { ++changes; });
    StepFrames(1);
    EXPECT_EQ(d.door->isOpen.name, "Door.isOpen");
    ASSERT_TRUE(Lists(*a.role, *d.door));
    EXPECT_TRUE(d.nmo->Enabled());
    Stand(a);
    Stand(b);
    EXPECT_EQ(d.door->readingRole, a.role) << "the first to stand reads; the other is refused";

    const int frames = RunUntilOpen(d.door, true);
    EXPECT_NEAR(frames * kFrame, 3.0, 2 * kFrame);
    EXPECT_FALSE(d.nmo->Enabled()) << "no obstacle while open";
    EXPECT_FALSE(d.leaf->Enabled()) << "the leaf is not solid while it turns";
    EXPECT_FLOAT_EQ(d.door->process, 0) << "a door's progress starts again";
    // -1 means that no read is running; the tests below use it the same way.
    EXPECT_EQ(d.door->updateTimer, -1);
    EXPECT_TRUE(Lists(*a.role, *d.door)) << "nobody is let out";
    EXPECT_FALSE(d.readRoot->ActiveSelf());
    // 7 frames are 0.233 s, where an even turn would stand at 84 degrees; the eighth frame reaches
    // 0.267 s and so passes the 0.25 s of the turn.
    StepFrames(7);
    EXPECT_GT(Turned(d.axis), 45);
    EXPECT_LT(Turned(d.axis), 89.99) << "still turning after 0.233 s";
    StepFrames(1);
    EXPECT_NEAR(Turned(d.axis), 90, 0.01) << "a quarter turn in 0.25 s";
    EXPECT_NEAR(engine::Quaternion::Angle(d.axis->LocalRotation(), engine::Quaternion::Euler(0, -90, 0)), 0, 0.01);
    EXPECT_FALSE(d.leaf->Enabled());

    // 120 frames are 4 s, longer than a read, so a read that restarted by itself would have shut
    // the door by now.
    StepFrames(120);
    EXPECT_TRUE(d.door->isOpen.Value()) << "standing on does nothing";
    EXPECT_EQ(d.door->updateTimer, -1) << "b got no read: it must move and stand again";
    // A read starts when a role comes to rest, so the role has to move first.
    Walk(a);
    Stand(a);
    RunUntilOpen(d.door, false);
    EXPECT_TRUE(d.nmo->Enabled()) << "the obstacle is back the moment the door shuts";
    EXPECT_FALSE(d.leaf->Enabled());
    StepFrames(7);
    EXPECT_FALSE(d.leaf->Enabled());
    StepFrames(1);
    EXPECT_TRUE(d.leaf->Enabled()) << "solid again at the end of the shutting turn";
    EXPECT_NEAR(Turned(d.axis), 0, 0.01);
    EXPECT_EQ(changes, 2) << "listeners hear changes only";
}

TEST_F(DoorTest, MovingBeforeTheEndThrowsTheProgressAway) {
    DoorParts<Door> d = MakeDoor<Door>();
    Built a = MakeRole();
    StepFrames(1);
    Stand(a);
    // 2.9 of 3 s is a progress of about 0.967, just short of opening.
    AdvanceSeconds(2.9);
    EXPECT_GT(d.door->process, 0.9f);
    Walk(a);
    EXPECT_FLOAT_EQ(d.door->process, 0);
    EXPECT_FALSE(d.readRoot->ActiveSelf());
    EXPECT_FALSE(d.door->isOpen.Value());
    Stand(a);
    // One frame of 1/30 s out of 3 s is 1/90, so nothing of the old 0.967 is left.
    StepFrames(1);
    EXPECT_NEAR(d.door->process, 1.0f / 90, 1e-5) << "the next read starts from 0";
}

TEST_F(DoorTest, AnOpeningOvertakingAShuttingTurnLeavesTheLeafOff) {
    DoorParts<Door> d = MakeDoor<Door>();
    d.door->DoorAnime(true);
    // 10 frames are 0.33 s, enough to finish the first turn. The shutting turn gets just 0.1 s
    // before it is overtaken, and the 0.5 s afterwards cover the moment when its end would have
    // made the leaf solid.
    StepFrames(10);
    d.door->DoorAnime(false);
    StepFrames(3);
    d.door->DoorAnime(true);
    StepFrames(15);
    EXPECT_FALSE(d.leaf->Enabled()) << "the shutting turn's end was dropped";
    EXPECT_NEAR(Turned(d.axis), 90, 0.01);
    EXPECT_FALSE(d.nmo->Enabled());
}

TEST_F(DoorTest, TheOpenAngleIsAQuarterTurnAboutTheVerticalEitherWay) {
    struct Case {
        bool isReversal;
        float y;
    };
    for (const Case c : {Case{false, -90}, Case{true, 90}}) {
        DoorParts<Door> d = MakeDoor<Door>();
        d.door->isReversal = c.isReversal;
        EXPECT_EQ(d.door->GetOpenAngle(), (Vector3{0, c.y, 0}));
    }
}

TEST_F(DoorTest, ADoorSetOpenStartsOpenWithoutTurning) {
    Ref<engine::SceneObject> go = engine::SceneObject::Create("Door");
    go->SetActive(false);
    Ref<Door> door = go->AddComponent<Door>();
    // Set while the object is off, because the door takes its starting state from this field when
    // it wakes.
    door->m_isOpen = true;
    go->SetActive(true);
    EXPECT_TRUE(door->isOpen.Value());
}

// ==== mends ====

TEST_F(DoorTest, ADoorGoneWhileItTurnsTakesItsTurnWithIt) {
    // (shutting: the end of the turn would make the leaf solid again)
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "opening" : "shutting");
        DoorParts<Door> d = MakeDoor<Door>();
        // A door has to be open before it can shut. The 10 frames let that opening end, so the
        // single active tween counted below is the shutting one.
        if (!open) {
            d.door->DoorAnime(true);
            StepFrames(10);
        }
        d.door->DoorAnime(open);
        StepFrames(3);
        ASSERT_EQ(engine::Tweens::ActiveCount(), 1u);
        engine::Destroy(Ref<engine::SceneObject>(d.door->Owner()));
        StepFrames(1);
        ASSERT_FALSE(d.door);
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
        // Longer than the 0.25 s turn, so an end call that outlived the door would have run by now
        // and shown up in the log.
        StepFrames(10);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);
    }
}

TEST_F(DoorTest, AReaderDraggedOutOrGoneStopsReadingSoAnotherCanRead) {
    DoorParts<Door> d = MakeDoor<Door>();
    Built a = MakeRole();
    Built b = MakeRole({0.8f, 0, 0});
    StepFrames(1);
    Stand(a);
    StepFrames(30);
    Place(a, {0, 0, 10});  // pushed back, its move input still at rest
    StepFrames(1);
    EXPECT_EQ(d.door->updateTimer, -1);
    EXPECT_FALSE(d.door->readingRole);
    EXPECT_FLOAT_EQ(d.door->process, 0);
    EXPECT_FALSE(Lists(*a.role, *d.door));
    // b has been in range all along but was at rest, so it takes over only through a new Stand().
    Stand(b);
    EXPECT_EQ(d.door->readingRole, b.role);
    StepFrames(5);
    engine::Destroy(Ref<engine::SceneObject>(b.role->Owner()));
    StepFrames(2);
    EXPECT_EQ(d.door->updateTimer, -1) << "a read whose reader is destroyed ends";
    Place(a, {0, 0, 0});
    StepFrames(1);
    Stand(a);
    EXPECT_EQ(d.door->readingRole, a.role);
    // Called directly, without moving the role, to show that this call alone ends the read and
    // empties the list.
    d.door->OnRoleGone(*a.role);
    EXPECT_EQ(d.door->updateTimer, -1);
    EXPECT_TRUE(d.door->enterRoles.empty());

    // A reader out of the match that nobody told (its model says so first) reads no further: the door stays shut.
    Built c = MakeRole({-0.8f, 0, 0}, Lineup::Escaper, 2);
    StepFrames(1);
    Stand(c);
    ASSERT_EQ(d.door->readingRole, c.role);
    c.role->model->status.Value(Role::Status::Dead);
    AdvanceSeconds(3.5);
    EXPECT_EQ(d.door->updateTimer, -1);
    EXPECT_FALSE(d.door->isOpen.Value());
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
