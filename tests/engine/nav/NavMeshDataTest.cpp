#include "engine/nav/NavMeshData.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::testing {
namespace {

// A 10 x 10 m floor with a wall across the middle (x = 5) from z = 0 to z = 8: the way from the left half to the
// right half goes round the wall's end, through the 2 m gap at z = 8..10.
NavMeshGeometry Room() {
    NavMeshGeometry g;
    const Vector3 floor[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const int quad[] = {0, 2, 1, 0, 3, 2};
    g.AddMesh(floor, quad);
    g.AddBox({5, 1, 4}, {0.4f, 2, 8});
    return g;
}

float Length(const std::vector<Vector3>& corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

class NavMeshDataTest : public ::testing::Test {
protected:
    NavMeshDataTest() : mesh(NavMeshData::Build(Room())) {}

    LogCapture log;
    std::shared_ptr<NavMeshData> mesh;
    NavMeshPath path;
};

TEST_F(NavMeshDataTest, APathGoesRoundTheWall) {
    ASSERT_TRUE(mesh);
    const Vector3 from{2, 0, 5}, to{8, 0, 5};
    ASSERT_TRUE(mesh->CalculatePath(from, to, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(Vector3::Distance(path.corners.front(), from), 0.0f, 0.1f);  // the start is the first corner
    EXPECT_NEAR(Vector3::Distance(path.corners.back(), to), 0.0f, 0.1f);
    // Round the end of the wall, keeping the agent's radius off it.
    float highest = 0;
    for (Vector3 c : path.corners) highest = std::max(highest, c.z);
    EXPECT_GT(highest, 8.2f);
    EXPECT_LT(highest, 9.0f);
    EXPECT_GT(Length(path.corners), 9.0f);  // the straight line would be 6
    // Straight across open floor: just the two ends.
    ASSERT_TRUE(mesh->CalculatePath({1, 0, 1}, {3, 0, 2}, kNavAllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavMeshDataTest, NoPathWhileADoorObstacleIsOn) {
    ASSERT_TRUE(mesh);
    // A door leaf across the gap, long along z once turned 90 degrees about the vertical.
    NavMeshData::ObstacleId door = mesh->AddBoxObstacle({5, 1, 9}, {1.2f, 1, 0.1f}, 90);
    ASSERT_NE(door, 0u);
    EXPECT_EQ(mesh->ObstacleCount(), 1);
    const Vector3 from{2, 0, 5}, to{8, 0, 5};
    EXPECT_TRUE(mesh->CalculatePath(from, to, kNavAllAreas, path));  // as on the engine the game was designed on
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 5.0f);  // it ends on the near side of the door
    mesh->RemoveObstacle(door);
    mesh->RemoveObstacle(door);  // twice: ignored
    EXPECT_EQ(mesh->ObstacleCount(), 0);
    ASSERT_TRUE(mesh->CalculatePath(from, to, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

    // The same box not turned lies along x and leaves most of the gap open.
    NavMeshData::ObstacleId across = mesh->AddBoxObstacle({5, 1, 9}, {1.2f, 1, 0.1f}, 0);
    ASSERT_TRUE(mesh->CalculatePath(from, to, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    mesh->RemoveObstacle(across);
}

TEST_F(NavMeshDataTest, SamplingFindsTheNearestPointWithinTheDistance) {
    ASSERT_TRUE(mesh);
    NavMeshHit hit;
    struct Case {
        Vector3 source;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    const Case cases[] = {
        {{3, 0.5f, 3}, 1.0f, true, {3, 0, 3}},      // above the floor: straight down
        {{3, 1.5f, 3}, 1.0f, false, {}},            // too high for the distance
        {{-0.5f, 0, 3}, 1.0f, true, {0.3f, 0, 3}},  // beside the floor: to its edge, a radius in
        {{5, 0, 4}, 0.2f, false, {}},               // inside the wall, further than 0.2 from the floor around it
        {{5, 0, 4}, 1.0f, true, {4.5f, 0, 4}},      // the nearest side of the wall
        {{3, 0, 3}, -1.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} within {}", c.source, c.maxDistance));
        EXPECT_EQ(mesh->SamplePosition(c.source, hit, c.maxDistance), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.15f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.15f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f);
        EXPECT_EQ(hit.mask, 1);
    }
    // Areas that are masked out are not found.
    EXPECT_FALSE(mesh->SamplePosition({3, 0, 3}, hit, 1.0f, 1 << 3));
}

TEST_F(NavMeshDataTest, PathEndsOffTheMeshGiveNoPath) {
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->CalculatePath({2, 0, 5}, {30, 0, 5}, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(mesh->CalculatePath({2, 0, 5}, {NAN, 0, 5}, kNavAllAreas, path));
}

TEST_F(NavMeshDataTest, GeometryWithNothingToWalkOnBuildsNoMesh) {
    NavMeshGeometry empty;
    EXPECT_EQ(NavMeshData::Build(empty), nullptr);
    NavMeshGeometry wall;  // only a vertical face
    const Vector3 v[] = {{0, 0, 0}, {0, 3, 0}, {0, 3, 3}};
    const int t[] = {0, 1, 2};
    wall.AddMesh(v, t);
    EXPECT_EQ(NavMeshData::Build(wall), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no surface an agent can walk"));
    const int bad[] = {0, 1, 3};
    EXPECT_THROW(wall.AddMesh(v, bad), InvalidArgument);
    EXPECT_THROW(NavMeshData::Build(Room(), {.cellSize = 0}), InvalidArgument);
    EXPECT_THROW(NavMeshData::Build(Room(), {.tileSize = 4}), InvalidArgument);
}

TEST_F(NavMeshDataTest, TrianglesCountFromEitherSideAndFromTheirPlacement) {
    // The floor wound the other way, placed 3 m up and turned: still walkable where it lies.
    NavMeshGeometry g;
    const Vector3 floor[] = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    const int quad[] = {0, 1, 2, 0, 2, 3};
    g.AddMesh(floor, quad, Matrix4x4::TRS({10, 3, 0}, Quaternion::Euler(0, 45, 0), Vector3::one));
    auto placed = NavMeshData::Build(g);
    ASSERT_TRUE(placed);
    NavMeshHit hit;
    EXPECT_TRUE(placed->SamplePosition({10, 3, 0}, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 3.0f, 0.1f);
    EXPECT_TRUE(placed->SamplePosition({10, 3, 2.4f}, hit, 0.2f));  // a corner of the turned square reaches 2.83
}

// A mesh read back from its bytes finds the same ways, carves obstacles the same, and gives the same bytes again.
TEST_F(NavMeshDataTest, AMeshReadBackFromItsBytesFindsTheSameWays) {
    ASSERT_TRUE(mesh);
    const std::vector<std::uint8_t> bytes = mesh->ToBytes();
    std::shared_ptr<NavMeshData> read = NavMeshData::FromBytes(bytes);
    ASSERT_TRUE(read) << ::testing::PrintToString(log.Texts(LogLevel::Error));
    EXPECT_EQ(read->PolygonCount(), mesh->PolygonCount());
    EXPECT_EQ(read->ToBytes(), bytes);
    EXPECT_EQ(NavMeshData::Build(Room())->ToBytes(), bytes) << "the same geometry builds the same bytes";
    NavMeshPath again;
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 5}, {8, 0, 5}, kNavAllAreas, path));
    ASSERT_TRUE(read->CalculatePath({2, 0, 5}, {8, 0, 5}, kNavAllAreas, again));
    ASSERT_EQ(again.corners.size(), path.corners.size());
    for (std::size_t i = 0; i < path.corners.size(); ++i)
        EXPECT_LT(Vector3::Distance(again.corners[i], path.corners[i]), 1e-4f) << i;
    // The gap round the wall's end shut by a door: no way through, on the read mesh as on the built one.
    read->AddBoxObstacle({5, 1, 9}, {0.2f, 1, 1}, 0);
    ASSERT_TRUE(read->CalculatePath({2, 0, 5}, {8, 0, 5}, kNavAllAreas, again));
    EXPECT_EQ(again.status, NavMeshPathStatus::PathPartial);
}

// Bytes that are no whole mesh give none and one error, never a crash or a half mesh.
TEST_F(NavMeshDataTest, BrokenBytesGiveNoMesh) {
    ASSERT_TRUE(mesh);
    const std::vector<std::uint8_t> good = mesh->ToBytes();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {{"empty", {}},
                               {"cut after the header", {good.begin(), good.begin() + 12}},
                               {"cut in the last tile", {good.begin(), good.end() - 3}},
                               {"longer", good},
                               {"another magic", good},
                               {"another version", good},
                               {"a cell size of 0", good}};
    cases[3].bytes.push_back(0);
    cases[4].bytes[0] = 'X';
    cases[5].bytes[4] = 99;
    std::fill_n(cases[6].bytes.begin() + 8 + 4 * 4, 4, 0);  // cellSize, the fifth setting
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_FALSE(NavMeshData::FromBytes(c.bytes));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << ::testing::PrintToString(log.Texts(LogLevel::Error));
    }
}

}  // namespace
}  // namespace engine::testing
