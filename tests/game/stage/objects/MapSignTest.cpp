/*
 * Checks that MapSign holds its mark at the world rotation authored on it, cancelling the turn of
 * the object it hangs from.
 */
#include "game/stage/objects/MapSign.h"

#include "tests/game/stage/support/ItemsFixture.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class MapSignTest : public ItemsFixture {};

TEST_F(MapSignTest, TheMarkLiesAsAuthoredWhateverTheTurnOfItsObject) {
    Ref<engine::SceneObject> go = engine::SceneObject::Create("Door");
    go->SetActive(false);
    go->GetTransform().Rotation(engine::Quaternion::Euler(0, 90, 0));
    Ref<engine::SceneObject> mark = engine::SceneObject::Create("Mark", Ref<engine::Transform>(go->GetTransform()));
    // If the mark inherited its parent's 90 degree yaw, it would end up 90 degrees away from this
    // pitch and fail the check.
    mark->GetTransform().LocalRotation(engine::Quaternion::Euler(90, 0, 0));
    go->AddComponent<MapSign>()->sign = Ref<engine::Transform>(mark->GetTransform());
    go->SetActive(true);
    EXPECT_LT(engine::Quaternion::Angle(mark->GetTransform().Rotation(), engine::Quaternion::Euler(90, 0, 0)), 1e-2);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
