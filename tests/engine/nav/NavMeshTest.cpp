#include "engine/nav/NavMesh.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/reflect/ClassRegistry.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

Ref<SceneObject> Block(const char* name, Vector3 position, Vector3 size) {
    auto object = SceneObject::Create(name);
    object->GetTransform().Position(position);
    auto source = object->AddComponent<NavMeshSource>();
    source->size = size;
    return object;
}

// A level: a 10 x 10 m floor, a wall at x = 5 from z = 0 to 8, and a door that can close the gap beyond it.
class NavMeshTest : public EngineFixture {
protected:
    NavMeshTest() {
        GetEngine().Scenes().Source([this](Scene& scene) {
            if (scene.Name() != "Level") return false;
            Block("Floor", {5, -0.1f, 5}, {10, 0.2f, 10});
            Block("Wall", {5, 1, 4}, {0.4f, 2, 8});
            auto door = SceneObject::Create("Door");
            door->GetTransform().Position({5, 1, 9});
            obstacle = door->AddComponent<NavMeshObstacle>();
            obstacle->size = {0.2f, 2, 2.4f};
            obstacle->Enabled(doorShut);
            surface = SceneObject::Create("Navigation")->AddComponent<NavMeshSurface>();
            return true;
        });
    }

    NavMeshPathStatus Across() {
        NavMesh::CalculatePath(from, to, kNavAllAreas, path);
        return path.status;
    }

    bool doorShut = true;
    Ref<NavMeshObstacle> obstacle;
    Ref<NavMeshSurface> surface;
    NavMeshPath path;
    const Vector3 from{2, 0, 5}, to{8, 0, 5};
};

TEST_F(NavMeshTest, ALoadedSceneBuildsItsMeshAndADoorBlocksWhileItIsOn) {
    EXPECT_FALSE(NavMesh::Current());
    EXPECT_EQ(Across(), NavMeshPathStatus::PathInvalid);  // no mesh yet
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Level"));
    ASSERT_TRUE(NavMesh::Current());
    EXPECT_EQ(NavMesh::Current(), surface->Data());
    EXPECT_TRUE(obstacle->IsCarved());
    EXPECT_EQ(Across(), NavMeshPathStatus::PathPartial);

    obstacle->Enabled(false);  // the door opens: at once
    EXPECT_EQ(Across(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(Vector3::Distance(path.corners.front(), from), 0.0f, 0.1f);
    obstacle->Enabled(true);
    EXPECT_EQ(Across(), NavMeshPathStatus::PathPartial);
    obstacle->Owner().SetActive(false);  // switched off with its object too
    EXPECT_EQ(Across(), NavMeshPathStatus::PathComplete);
    obstacle->Owner().SetActive(true);

    // A door that swings away: its carve follows at the end of the frame.
    obstacle->GetTransform().Position({8, 1, 2});
    EXPECT_EQ(Across(), NavMeshPathStatus::PathPartial);
    StepFrames(1);
    EXPECT_EQ(Across(), NavMeshPathStatus::PathComplete);

    // Leaving the scene takes its mesh along.
    GetEngine().Scenes().LoadScene("Level");
    StepFrames(1);
    EXPECT_NE(NavMesh::Current(), nullptr);  // the new load's own
    GetEngine().Scenes().Source([](Scene&) { return true; });
    GetEngine().Scenes().LoadScene("Empty");
    EXPECT_FALSE(NavMesh::Current());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 1, kNavAllAreas));
}

TEST_F(NavMeshTest, ObstaclesOnBeforeAMeshIsThereAreCarvedIntoIt) {
    doorShut = true;
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Level"));
    std::shared_ptr<NavMeshData> built = NavMesh::Current();
    NavMesh::Use(nullptr);
    EXPECT_FALSE(obstacle->IsCarved());
    NavMesh::Use(built);
    EXPECT_TRUE(obstacle->IsCarved());
    EXPECT_EQ(built->ObstacleCount(), 1);
    EXPECT_EQ(Across(), NavMeshPathStatus::PathPartial);
    Destroy(Ref<SceneObject>(obstacle->Owner()));
    StepFrames(1);
    EXPECT_EQ(built->ObstacleCount(), 0);
    EXPECT_EQ(Across(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, CollectorsBringShapesOfOtherKinds) {
    // A second wall from another kind of component, closing the gap for good.
    std::uint64_t id =
        NavMeshSurface::AddCollector([](const Scene&, NavMeshGeometry& g) { g.AddBox({5, 1, 9}, {0.4f, 2, 2}); });
    doorShut = false;
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Level"));
    NavMeshSurface::RemoveCollector(id);
    EXPECT_EQ(Across(), NavMeshPathStatus::PathPartial);
    surface->Build();  // the collector is gone: the gap is open again
    EXPECT_EQ(Across(), NavMeshPathStatus::PathComplete);

    // An agent plans from where it stands.
    auto agent = SceneObject::Create("ProxyNav")->AddComponent<NavMeshAgent>();
    agent->GetTransform().Position(from);
    ASSERT_TRUE(agent->CalculatePath(to, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, TheComponentsAreRegisteredWithTheirFields) {
    ClassRegistry registry;
    RegisterNavTypes(registry);
    for (const char* name :
         {"Engine.NavMeshSurface", "Engine.NavMeshSource", "Engine.NavMeshObstacle", "Engine.NavMeshAgent"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    EXPECT_NE(registry.At("Engine.NavMeshObstacle").Fields().Find("size"), nullptr);
    EXPECT_NE(registry.At("Engine.NavMeshSource").Fields().Find("triangles"), nullptr);
    EXPECT_NE(registry.At("Engine.NavMeshSurface").Fields().Find("settings"), nullptr);
    EXPECT_NE(registry.At("Engine.NavMeshAgent").Fields().Find("agentTypeID"), nullptr);
}

TEST_F(NavMeshTest, ASceneWithNothingToWalkOnHasNoMesh) {
    GetEngine().Scenes().Source([this](Scene&) {
        Block("Pillar", {0, 1, 0}, {0.2f, 2, 0.2f});  // too narrow to stand on
        surface = SceneObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        return true;
    });
    GetEngine().Scenes().LoadScene("Bare");
    EXPECT_FALSE(NavMesh::Current());
    EXPECT_FALSE(surface->Data());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nav: scene [Bare] has no navigation mesh"));
    surface->settings.cellSize = -1;
    EXPECT_FALSE(surface->Build());  // bad settings from content: an error, not a throw
}

TEST_F(NavMeshTest, ALoadWithABakedMeshUsesItAndBuildsNone) {
    // Baked ahead: a floor. The scene itself has nothing to walk on, so a build in the load would find no mesh.
    NavMeshGeometry floor;
    floor.AddBox({5, -0.1f, 5}, {10, 0.2f, 10});
    std::shared_ptr<NavMeshData> baked = NavMeshData::Build(floor, NavMeshBuildSettings{});
    ASSERT_TRUE(baked);
    GetEngine().Scenes().Source([this, baked](Scene&) {
        Block("Pillar", {0, 1, 0}, {0.2f, 2, 0.2f});
        surface = SceneObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        surface->baked = baked;
        return true;
    });
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Baked"));
    EXPECT_EQ(NavMesh::Current(), baked);
    EXPECT_EQ(surface->Data(), baked);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(Across(), NavMeshPathStatus::PathComplete);
}

}  // namespace
}  // namespace engine::testing
