/*
 * Builds a cube by hand and steps frames to check its life: flat at the start, grown to full
 * height in 0.2 s, removed 5 s later. A cube disabled before activation serves as the contrast,
 * keeping its scale and staying in place.
 */
#include "game/stage/mono/Cube.h"

#include "tests/game/stage/support/ItemsFixture.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class CubeTest : public ItemsFixture {
protected:
    // A cube as its template makes it: a solid block behind its place.
    static Ref<Mono::Cube> MakeCube(Vector3 at, bool enabled = true) {
        Ref<engine::SceneObject> go = engine::SceneObject::Create("Cube");
        // Kept inactive while it is put together, so the enabled flag is already settled when the
        // cube first becomes active.
        go->SetActive(false);
        go->GetTransform().Position(at);
        Ref<engine::SceneObject> block =
            engine::SceneObject::Create("Block", Ref<engine::Transform>(go->GetTransform()));
        block->GetTransform().LocalPosition({0, 0.8f, -1.2f});
        block->AddComponent<engine::BoxCollider>()->size = {2.4f, 1.6f, 0.8f};
        Ref<Mono::Cube> cube = go->AddComponent<Mono::Cube>();
        cube->Enabled(enabled);
        go->SetActive(true);
        return cube;
    }
};

TEST_F(CubeTest, ItGrowsOutOfTheGroundInAFifthOfASecondAndStandsForFiveSeconds) {
    Ref<Mono::Cube> cube = MakeCube({0, 0, 0});
    StepFrames(1);
    EXPECT_EQ(cube->GetTransform().LocalScale(), Vector3(1, 0, 1)) << "flat when it starts";
    StepFrames(2);
    const float early = cube->GetTransform().LocalScale().y;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 1) << "growing";
    // Counts the two growing frames already stepped, not the flat first one; the limit of 30 stops
    // the loop if the growth does not finish.
    int frames = 2;
    while (!cube->isGrown() && frames < 30) {
        StepFrames(1);
        ++frames;
    }
    // Grown in the physics steps: 0.2 s of them, the last one within a frame.
    EXPECT_NEAR(frames * kFrame, 0.2, kFrame + 1e-4);
    EXPECT_FLOAT_EQ(cube->GetTransform().LocalScale().y, 1);
    AdvanceSeconds(4.9);
    ASSERT_TRUE(cube) << "still standing";
    AdvanceSeconds(0.2);
    EXPECT_FALSE(cube) << "gone 5 s after it stood";
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(CubeTest, SwitchedOffBeforeItStartsItNeitherGrowsNorGoes) {
    Ref<Mono::Cube> cube = MakeCube({0, 0, 0}, false);
    // Longer than 0.2 s of growth plus 5 s of standing, so a running cube would be gone by now.
    AdvanceSeconds(6);
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
