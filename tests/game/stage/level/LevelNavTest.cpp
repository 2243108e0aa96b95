// The level's navigation mesh is built ahead of time (a build at load costs about 150 ms): the stored mesh is the
// one the level's geometry builds now. After a change to the level, write it again with kRebake.
#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/LockDoor.h"
#include "game/stage/stage/Stage.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

constexpr const char* kRebake = "build/apps/orvane/orvane --bake-nav Stage_001";

class LevelNavTest : public LevelFixture {};

TEST_F(LevelNavTest, TheStoredMeshIsTheOneTheLevelBuildsAndTheLevelLoadsIt) {
    ASSERT_TRUE(LoadLevel());
    Ref<engine::SceneObject> level = At("Level");
    ASSERT_TRUE(level);
    Ref<engine::NavMeshSurface> surface = level->GetComponent<engine::NavMeshSurface>();
    ASSERT_TRUE(surface);
    ASSERT_FALSE(surface->bakedFile.empty());
    const std::filesystem::path file = engine::Resources::DefaultRoot() / (surface->bakedFile + ".bytes");
    const std::shared_ptr<engine::NavMeshData> loaded = engine::NavMesh::Current();

    ASSERT_TRUE(surface->Build());
    const std::vector<std::uint8_t> built = surface->Data()->ToBytes();
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> stored{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(stored == built) << file << " is not what the level builds: write it again with\n    " << kRebake;
    // The load took the stored mesh (a missing, broken or stale one is built with a warning).
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
    EXPECT_TRUE(loaded);
}

// The comparison above sees a change of the level: a wall moved by a metre builds another mesh.
TEST_F(LevelNavTest, AMovedWallBuildsAnotherMesh) {
    ASSERT_TRUE(LoadLevel());
    Ref<engine::NavMeshSurface> surface = At("Level")->GetComponent<engine::NavMeshSurface>();
    ASSERT_TRUE(surface && surface->Build());
    const std::vector<std::uint8_t> before = surface->Data()->ToBytes();
    Ref<engine::SceneObject> wall = At("Level/Walls/Wall0");
    ASSERT_TRUE(wall);
    wall->GetTransform().Position(wall->GetTransform().Position() + Vector3{1, 0, 0});
    ASSERT_TRUE(surface->Build());
    EXPECT_FALSE(surface->Data()->ToBytes() == before);
}

// Each door is the only way between its anchors (the other doors shut): its obstacle cuts the mesh exactly while
// the door is shut, at load, once opened and once shut again.
TEST_F(LevelNavTest, EachDoorBlocksTheMeshExactlyWhileShut) {
    ASSERT_TRUE(LoadLevel());
    Ref<Stage> stage = Stage::Instance();
    ASSERT_TRUE(stage);
    std::vector<SealDoor*> doors;
    for (const auto& d : stage->escapeDoors) doors.push_back(d.Get());
    for (const auto& d : stage->lockDoors) doors.push_back(d.Get());
    ASSERT_EQ(doors.size(), 4u);
    engine::NavMeshPath path;
    const auto through = [&path](const SealDoor& door) {
        const Vector3 from = door.outdoorAnchor->Position(), to = door.indoorAnchor->Position();
        return engine::NavMesh::CalculatePath({from.x, 0, from.z}, {to.x, 0, to.z}, engine::kNavAllAreas, path) &&
               path.status == engine::NavMeshPathStatus::PathComplete;
    };
    for (SealDoor* door : doors) {
        ASSERT_TRUE(door && door->nmo && door->outdoorAnchor && door->indoorAnchor);
        const std::string name = door->Owner().Name();
        EXPECT_TRUE(door->nmo->IsCarved()) << name << " at load";
        EXPECT_FALSE(through(*door)) << name << " shut at load";
        door->DoorAnime(true);
        EXPECT_FALSE(door->nmo->IsCarved()) << name;
        EXPECT_TRUE(through(*door)) << name << " open";
        StepFrames(10);  // the leaf has turned
        EXPECT_TRUE(through(*door)) << name << " open, the leaf turned";
        door->DoorAnime(false);
        EXPECT_TRUE(door->nmo->IsCarved()) << name;
        EXPECT_FALSE(through(*door)) << name << " shut again";
        StepFrames(10);
        EXPECT_FALSE(through(*door)) << name << " shut, the leaf back";
    }
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
