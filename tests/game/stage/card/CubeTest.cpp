/*
 * Taps the cube card and then searches the active scene for the cube it should have placed. The
 * first test compares the cube's position and turn with the holder's; the second asks for a skin
 * with no prefab and expects no cube, no cost and no cooldown.
 */
#include "game/stage/card/Cube.h"

#include "tests/game/stage/card/CardFixture.h"
#include "game/stage/mono/Cube.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvane::PlayStage::testing {
namespace {

// Looks at root objects only, so a cube parented under another object would not be found; an empty
// Ref means none was placed.
Ref<Mono::Cube> PlacedCube() {
    for (const Ref<engine::SceneObject>& root : engine::Engine::Current().Scenes().ActiveScene().RootObjects())
        if (Ref<Mono::Cube> found = root->GetComponent<Mono::Cube>()) return found;
    return {};
}

using CubeCardTest = CardFixture;

TEST_F(CubeCardTest, TheCubeStandsOnTheGroundWhereTheHolderIsTurnedAsItsBodyFaces) {
    Built b = Holder(Lineup::Escaper, {3, 0, -4}, {Card("1007")});
    // Only the body is turned, not the role's root, so the 90 degrees expected below must come
    // from the body.
    b.role->body->LocalEulerAngles({0, 90, 0});
    auto card = CtrlerOf(b, CardType::Cube);
    card->OnUITap();
    Ref<Mono::Cube> cube = PlacedCube();
    ASSERT_TRUE(cube);
    const Vector3 at = b.role->GetTransform().Position();
    const Vector3 pos = cube->GetTransform().Position();
    EXPECT_NEAR(pos.x, at.x, 1e-4f);
    EXPECT_NEAR(pos.y, 0, 1e-4f);
    EXPECT_NEAR(pos.z, at.z, 1e-4f);
    const Vector3 euler = cube->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 90, 1e-2f);
    // An angle may read as just under 360; the remainder folds 359.995 to -0.005, which passes.
    EXPECT_NEAR(std::remainder(euler.x, 360.0f), 0, 1e-2f);
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0, 1e-2f);
    EXPECT_EQ(Coin(b), 150);
    EXPECT_TRUE(card->timer.isRunning());
}

TEST_F(CubeCardTest, ACubeThatCannotBeLoadedFailsTheUseFree) {
    Built b = Holder(Lineup::Escaper, {0, 0, 0}, {Card("1007", "9999")});
    auto card = CtrlerOf(b, CardType::Cube);
    card->OnUITap();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Load][Error]Prefab/Stage/Item/Cube/9999"));
    EXPECT_FALSE(PlacedCube());
    EXPECT_EQ(Coin(b), 200);
    EXPECT_FALSE(card->timer.isRunning());
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
