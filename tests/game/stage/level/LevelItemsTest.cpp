// The small items of Stage_001 stand where the plan puts them, as clones of the item templates, and the stage
// lays its hunters' traps from the trap template.
#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/mono/Dress.h"
#include "game/stage/objects/CoinBox.h"
#include "game/stage/objects/Trap.h"
#include "game/stage/stage/Stage.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane::PlayStage::testing {
namespace {

// Holds ground coordinates alone, since the check expects each item at height 0.
struct Placement {
    std::string path;
    float x, z;
};

class LevelItemsTest : public LevelFixture {};

// The level is loaded in the test body, as the fixture class adds no setup. Every item is looked
// up by its scene path, so renaming an object or moving it under another parent fails here just as
// shifting it does.
TEST_F(LevelItemsTest, TrapsDisguisesAndCoinBoxesStandWhereThePlanPutsThem) {
    ASSERT_TRUE(LoadLevel()) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    const Placement traps[] = {
        {"Items/Trap0", -12, -11}, {"Items/Trap1", 12, -11}, {"Items/Trap2", -15, 7.5f}, {"Items/Trap3", 15, 7.5f}};
    const Placement dresses[] = {{"Items/Dress0", -27, -17}, {"Items/Dress1", 27, -17}, {"Items/Dress2", -26, 17.5f}};
    const Placement coins[] = {{"Items/CoinBox0", -27, 12}, {"Items/CoinBox1", 27, -12}};
    // Returns null for a missing item after At has recorded the failure, so the loops below skip
    // its component check and still go through the remaining items.
    auto check = [&](const Placement& p) -> Ref<engine::SceneObject> {
        SCOPED_TRACE(p.path);
        Ref<engine::SceneObject> go = At(p.path);
        if (!go) return go;
        const Vector3 at = go->GetTransform().Position();
        EXPECT_NEAR(at.x, p.x, 1e-4);
        EXPECT_NEAR(at.y, 0, 1e-4);
        EXPECT_NEAR(at.z, p.z, 1e-4);
        return go;
    };
    // The path is added to the message because the trace inside check ends when check returns.
    for (const Placement& p : traps)
        if (Ref<engine::SceneObject> go = check(p)) EXPECT_TRUE(go->GetComponent<Trap>()) << p.path;
    for (const Placement& p : dresses)
        if (Ref<engine::SceneObject> go = check(p)) {
            Ref<Mono::Dress> dress = go->GetComponent<Mono::Dress>();
            EXPECT_TRUE(dress && dress->modelPfb && dress->sp) << p.path;
        }
    for (const Placement& p : coins)
        if (Ref<engine::SceneObject> go = check(p)) EXPECT_TRUE(go->GetComponent<CoinBox>()) << p.path;
    // Compares the reference with what the path loads, so a dress that has some model but the
    // wrong one fails. Dress2 is checked just for having a model and an sp.
    EXPECT_EQ(At("Items/Dress0")->GetComponent<Mono::Dress>()->modelPfb,
              engine::Resources::Load("Prefab/Stage/Item/Dress/BarrelModel"));
    EXPECT_EQ(At("Items/Dress1")->GetComponent<Mono::Dress>()->modelPfb,
              engine::Resources::Load("Prefab/Stage/Item/Dress/CrateModel"));
    Ref<Stage> stage = Stage::Instance();
    ASSERT_TRUE(stage);
    // Ties the stage's own trap reference to the template asset, apart from the four traps already
    // placed in the scene.
    EXPECT_EQ(stage->trapPfb, engine::Resources::Load("Prefab/Stage/Item/Trap"));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
