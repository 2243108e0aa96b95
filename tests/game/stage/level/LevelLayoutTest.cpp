// The play level as it loads: whole and quiet, and laid out so that the reasons of its plan hold (boxes far apart,
// anchors on the door axes, the exit out of a door guard's sight, walls too high to jump), read from the loaded
// scene so that a change to the level that breaks a reason fails here.
#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/Exit.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/objects/LockDoor.h"
#include "game/stage/stage/Stage.h"
#include "framework/app/widgets/FollowCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

constexpr float kTol = 1e-3f;

void ExpectAt(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.z, want.z, kTol) << what;
}

Vector3 PositionOf(const std::string& path) {
    Ref<engine::SceneObject> o = engine::SceneObject::Find("/" + path);
    return o ? o->GetTransform().Position() : Vector3{1e9f, 1e9f, 1e9f};
}

class LevelLayoutTest : public LevelFixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadLevel()) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error)); }

    // The world bounds of every collider below path that is solid (not a trigger).
    std::vector<engine::Bounds> Solids(const std::string& path) {
        std::vector<engine::Bounds> out;
        Ref<engine::SceneObject> root = At(path);
        if (!root) return out;
        std::vector<Ref<engine::SceneObject>> stack{root};
        while (!stack.empty()) {
            Ref<engine::SceneObject> o = stack.back();
            stack.pop_back();
            for (const Ref<engine::Collider>& c : o->GetComponents<engine::Collider>())
                if (!c->isTrigger) out.push_back(c->Bounds());
            for (std::size_t i = 0; i < o->GetTransform().ChildCount(); ++i)
                stack.push_back(Ref<engine::SceneObject>(o->GetTransform().Child(i)->Owner()));
        }
        return out;
    }
};

TEST_F(LevelLayoutTest, LoadsWholeWithoutAWarning) {
    StepFrames(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning))
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// Key boxes more than 2 x 6.5 m apart: a patrolling hunter never has two of them in sight. K0 and K1 come first:
// about 19 m from the escapers' start and 25 m from the hunters'.
TEST_F(LevelLayoutTest, KeyBoxesStandFarEnoughApartAndTheFirstTwoNearTheEscapers) {
    std::vector<Vector3> boxes;
    for (int i = 0; i < 5; ++i) boxes.push_back(PositionOf("Items/KeyBox" + std::to_string(i)));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_GE(Flat(boxes[i], boxes[j]), 20.1f) << "K" << i << " and K" << j;
    const Vector3 s = PositionOf("Stage/EscaperPoint"), h = PositionOf("Stage/HunterPoint");
    ExpectAt(s, {0, 0.05f, -15}, "S");
    ExpectAt(h, {0, 0.05f, 8}, "H");
    for (int i : {0, 1}) {
        EXPECT_NEAR(Flat(boxes[i], s), 19, 0.5) << "K" << i << " from S";
        EXPECT_NEAR(Flat(boxes[i], h), 25, 0.5) << "K" << i << " from H";
    }
}

struct DoorCase {
    const char* path;
    Vector3 at, outdoor, indoor;
};

// Anchors 1.25 m from the door plane on its axis, inside the door's range; the escape doors' anchors 14 m apart
// (more than 2 x 4) and the exit more than 7 m from each indoor anchor; lock door, anchors and area centre in a
// line, the doors 44 m apart and each area 3.9 m from its door.
TEST_F(LevelLayoutTest, DoorAnchorsLieOnTheDoorAxesInsideTheRangesAndKeepTheExitOutOfAGuardsSight) {
    const DoorCase doors[] = {
        {"Items/EscapeDoor0", {-7, 0, 13}, {-7, 0, 11.75f}, {-7, 0, 14.25f}},
        {"Items/EscapeDoor1", {7, 0, 13}, {7, 0, 11.75f}, {7, 0, 14.25f}},
        {"Items/LockDoor0", {-22, 0, 0}, {-20.75f, 0, 0}, {-23.25f, 0, 0}},
        {"Items/LockDoor1", {22, 0, 0}, {20.75f, 0, 0}, {23.25f, 0, 0}},
    };
    for (const DoorCase& d : doors) {
        SCOPED_TRACE(d.path);
        Ref<engine::SceneObject> door = At(d.path);
        ASSERT_TRUE(door);
        ExpectAt(door->GetTransform().Position(), d.at, "door");
        const Vector3 outdoor = PositionOf(std::string(d.path) + "/OutdoorAnchor");
        const Vector3 indoor = PositionOf(std::string(d.path) + "/IndoorAnchor");
        ExpectAt(outdoor, d.outdoor, "outdoor anchor");
        ExpectAt(indoor, d.indoor, "indoor anchor");
        Ref<engine::BoxCollider> range = door->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(range);
        EXPECT_TRUE(range->isTrigger);
        for (Vector3 anchor : {outdoor, indoor}) {
            anchor.y = 0.85f;
            EXPECT_TRUE(range->Bounds().Contains(anchor));
        }
    }
    const Vector3 exit = PositionOf("Items/Exit");
    ExpectAt(exit, {0, 0, 17.5f}, "exit");
    for (const char* side : {"Items/EscapeDoor0", "Items/EscapeDoor1"})
        EXPECT_GT(Flat(exit, PositionOf(std::string(side) + "/IndoorAnchor")), 7.7f) << side;
    for (const char* anchor : {"OutdoorAnchor", "IndoorAnchor"})
        EXPECT_NEAR(Flat(PositionOf(std::string("Items/EscapeDoor0/") + anchor),
                         PositionOf(std::string("Items/EscapeDoor1/") + anchor)),
                    14, kTol);
    EXPECT_NEAR(Flat(PositionOf("Items/LockDoor0"), PositionOf("Items/LockDoor1")), 44, kTol);
    for (int i : {0, 1}) {
        const std::string n = std::to_string(i);
        const Vector3 area = PositionOf("LockAreas/LockArea" + n), door = PositionOf("Items/LockDoor" + n);
        EXPECT_NEAR(area.z, door.z, kTol);
        EXPECT_NEAR(area.z, PositionOf("Items/LockDoor" + n + "/IndoorAnchor").z, kTol);
        EXPECT_NEAR(Flat(area, door), 3.9f, 0.05f);
    }
}

// The triggers' extents as planned: the exit 4 x 2 x 3 over z 16..19, the lock areas filling their rooms, the
// scene area on the outer walls' inner faces.
TEST_F(LevelLayoutTest, TriggersCoverTheExitTheLockRoomsAndThePlayableArea) {
    struct Volume {
        const char* path;
        Vector3 min, max;
    };
    const Volume volumes[] = {
        {"Items/Exit", {-2, 0, 16}, {2, 2, 19}},
        {"LockAreas/LockArea0", {-29.5f, -0.5f, -3.75f}, {-22.25f, 2.5f, 3.75f}},
        {"LockAreas/LockArea1", {22.25f, -0.5f, -3.75f}, {29.5f, 2.5f, 3.75f}},
        {"Stage/SceneArea", {-29.5f, 0, -19.5f}, {29.5f, 2, 19.5f}},
    };
    for (const Volume& v : volumes) {
        SCOPED_TRACE(v.path);
        Ref<engine::SceneObject> o = At(v.path);
        ASSERT_TRUE(o);
        Ref<engine::BoxCollider> box = o->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isTrigger);
        ExpectAt(box->Bounds().min(), v.min, "min");
        ExpectAt(box->Bounds().max(), v.max, "max");
    }
    // The outer walls' inner faces are where the scene area ends.
    float west = -1e9f, east = 1e9f, south = -1e9f, north = 1e9f;
    for (const engine::Bounds& b : Solids("Level/OuterWalls")) {
        if (b.size().x < 2) (b.center.x < 0 ? west : east) = b.center.x < 0 ? b.max().x : b.min().x;
        if (b.size().z < 2) (b.center.z < 0 ? south : north) = b.center.z < 0 ? b.max().z : b.min().z;
    }
    EXPECT_FLOAT_EQ(west, -29.5f);
    EXPECT_FLOAT_EQ(east, 29.5f);
    EXPECT_FLOAT_EQ(south, -19.5f);
    EXPECT_FLOAT_EQ(north, 19.5f);
}

// Walls of 1.8 are above the high jump's apex 1.38 plus a step of 0.3, low cover of 1.1 above 0.64 + 0.3: nobody
// jumps into a lock room or the exit zone. The floor's top is the one walkable plane at y 0.
TEST_F(LevelLayoutTest, SolidsStandOnTheFloorAndAreTooHighToJumpOver) {
    struct Group {
        const char* path;
        float height;
        float over;  // what a jump reaches
    };
    const Group groups[] = {{"Level/OuterWalls", 2.5f, 1.68f}, {"Level/Sheds", 2.5f, 1.68f},
                            {"Level/Walls", 1.8f, 1.68f},      {"Level/LowWalls", 1.1f, 0.94f},
                            {"Level/Crates", 1.1f, 0.94f},     {"Level/Barrels", 1.1f, 0.94f}};
    for (const Group& g : groups) {
        SCOPED_TRACE(g.path);
        const std::vector<engine::Bounds> solids = Solids(g.path);
        EXPECT_FALSE(solids.empty());
        for (const engine::Bounds& b : solids) {
            EXPECT_NEAR(b.min().y, 0, kTol);
            EXPECT_NEAR(b.max().y, g.height, kTol);
            EXPECT_GT(b.max().y, g.over);
        }
    }
    const std::vector<engine::Bounds> floor = Solids("Level/Floor");
    ASSERT_EQ(floor.size(), 1u);
    EXPECT_NEAR(floor[0].max().y, 0, kTol);
    // 15 pieces of wall of 1.8: the exit zone's three sides (the front in three pieces), the lock rooms' three
    // sides (the front in two), and the two middle walls.
    EXPECT_EQ(Solids("Level/Walls").size(), 15u);
}

// The stage camera follows at (0, 9, -9) pitched 45 degrees with a field of view of 45; the map camera looks
// straight down at the whole level (orthographic size 20.5) and sees only the map layer, where every map mark is.
TEST_F(LevelLayoutTest, TheCamerasSeeWhatThePlanSays) {
    Ref<FollowCamera> follow = FollowCamera::Instance();
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->Owner().Name(), "FollowCamera");
    ASSERT_TRUE(follow->root);
    EXPECT_EQ(follow->root->Owner().Name(), "CameraRig");
    EXPECT_FALSE(follow->root->Parent());
    ExpectAt(follow->GetTransform().LocalPosition(), {0, 9, -9}, "follow offset");
    EXPECT_NEAR(FollowCamera::Pitch(), 45, 0.01);
    ASSERT_TRUE(follow->innerCamera);
    EXPECT_FLOAT_EQ(follow->innerCamera->fieldOfView, 45);
    EXPECT_FALSE(follow->innerCamera->orthographic);
    const int map = 1 << 9, ui = 1 << 5;
    EXPECT_EQ(follow->innerCamera->cullingMask & map, 0);
    EXPECT_NE(follow->innerCamera->cullingMask & ui, 0) << "the world panels are on the UI layer";
    ExpectAt(follow->root->Position(), {0, 0, -15}, "the rig starts at the escapers' point");

    Ref<engine::Camera> mapCamera;
    for (const Ref<engine::SceneObject>& root : GetEngine().Scenes().ActiveScene().RootObjects())
        if (root->Name() == "MapCamera") mapCamera = root->GetComponent<engine::Camera>();
    ASSERT_TRUE(mapCamera);
    EXPECT_TRUE(mapCamera->orthographic);
    EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 20.5f);
    EXPECT_EQ(mapCamera->cullingMask, map);
    EXPECT_NEAR(mapCamera->GetTransform().Forward().y, -1, kTol);
    EXPECT_NEAR(mapCamera->GetTransform().Up().z, 1, kTol) << "north is up on the mini-map";

    for (const char* path :
         {"MapSigns/Plan", "Items/KeyBox0/MapSign", "Items/EscapeDoor0/MapSign", "Items/Exit/MapSign"})
        if (Ref<engine::SceneObject> o = At(path)) {
            EXPECT_EQ(o->Layer(), 9) << path;
            EXPECT_TRUE(o->GetComponent<engine::SpriteRenderer>()) << path;
        }
    EXPECT_TRUE(At("UICamera"));
    EXPECT_TRUE(At("UI-Stage"));
}

// The stage's fields name the plan's objects, in the plan's order, so that the rules count what the level holds.
TEST_F(LevelLayoutTest, TheStageNamesEveryObjectOfThePlan) {
    Ref<Stage> stage = Stage::Instance();
    ASSERT_TRUE(stage);
    EXPECT_FALSE(stage->skipAnime);
    EXPECT_EQ(stage->keyNeed, 3);  // 5 / 2 + 1
    const Vector3 boxes[] = {{-18, 0, -9}, {18, 0, -9}, {0, 0, 0}, {-21, 0, 11}, {21, 0, 11}};
    ASSERT_EQ(stage->keyBoxes.size(), std::size(boxes));
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        ASSERT_TRUE(stage->keyBoxes[i]) << i;
        ExpectAt(stage->keyBoxes[i]->GetTransform().Position(), boxes[i], "key box " + std::to_string(i));
    }
    const Vector3 escapeDoors[] = {{-7, 0, 13}, {7, 0, 13}}, lockDoors[] = {{-22, 0, 0}, {22, 0, 0}};
    ASSERT_EQ(stage->escapeDoors.size(), 2u);
    ASSERT_EQ(stage->lockDoors.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(stage->escapeDoors[i] && stage->lockDoors[i]) << i;
        ExpectAt(stage->escapeDoors[i]->GetTransform().Position(), escapeDoors[i], "escape door");
        ExpectAt(stage->lockDoors[i]->GetTransform().Position(), lockDoors[i], "lock door");
        EXPECT_FALSE(stage->escapeDoors[i]->isReversal) << "swings indoor";
        EXPECT_TRUE(stage->lockDoors[i]->isReversal) << "swings outdoor, never into the room";
    }
    ASSERT_EQ(stage->lockAreas.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(stage->lockAreas[i]);
        EXPECT_TRUE(stage->lockAreas[i]->isTrigger);
        EXPECT_EQ(stage->lockAreas[i]->Owner().Name(), "LockArea" + std::to_string(i));
    }
    ASSERT_TRUE(stage->exit);
    ExpectAt(stage->exit->GetTransform().Position(), {0, 0, 17.5f}, "exit");
    ASSERT_TRUE(stage->hunterPoint && stage->escaperPoint && stage->sceneArea && stage->fCamera && stage->mapCamera);
    ExpectAt(stage->hunterPoint->Position(), {0, 0.05f, 8}, "H");
    ExpectAt(stage->escaperPoint->Position(), {0, 0.05f, -15}, "S");
    EXPECT_EQ(stage->sceneArea->Owner().Name(), "SceneArea");
    EXPECT_EQ(stage->fCamera, FollowCamera::Instance());
    EXPECT_EQ(stage->mapCamera->Owner().Name(), "MapCamera");
    EXPECT_FALSE(stage->mapCamera->Owner().ActiveSelf()) << "off until the opening ends";
}

// The stored level is what tools/make-stage-001 writes from its map, so that the map stays the level's source.
TEST(LevelSourceTest, TheStoredFilesAreWhatTheToolWritesFromTheMap) {
    if (std::system("command -v python3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run the tool with";
    const std::filesystem::path tool = engine::Resources::DefaultRoot().parent_path() / "tools" / "make-stage-001";
    ASSERT_TRUE(std::filesystem::is_regular_file(tool)) << tool;
    const std::string command = "python3 '" + tool.string() + "' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/make-stage-001: the stored level differs from its map";
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
