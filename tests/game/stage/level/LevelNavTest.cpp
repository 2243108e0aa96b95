// The level's navigation mesh is built ahead of time (a build at load costs about 150 ms): the stored mesh is the
// one the level's geometry builds now. After a change to the level, write it again with
//     ORVANE_BAKE_NAVMESH=1 build/tests/game_tests --gtest_filter='LevelNavTest.*'
#include "tests/game/stage/level/LevelFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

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
    if (const char* bake = std::getenv("ORVANE_BAKE_NAVMESH"); bake && std::string(bake) == "1") {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(built.data()), static_cast<std::streamsize>(built.size()));
        GTEST_SKIP() << "wrote " << file;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> stored{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(stored == built) << file << " is not what the level builds: write it again (see the top of this file)";
    // The load took the stored mesh (a missing, broken or stale one is built with a warning).
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
    EXPECT_TRUE(loaded);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
