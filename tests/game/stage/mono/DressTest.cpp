/*
 * Checks a disguise pickup built by hand: its model turns with time, and touching its trigger
 * hands the look template to a role's dressPfb and removes the item. The roles are moved into the
 * trigger and the physics steps do the pickup, so the tests do not call the item's pick
 * themselves. A role already holding a disguise leaves the next one untaken.
 */
#include "game/stage/mono/Dress.h"

#include "tests/game/stage/support/ItemsFixture.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class DressTest : public ItemsFixture {
protected:
    struct DressParts {
        Ref<Mono::Dress> dress;
        Ref<engine::Transform> spin;
        Ref<engine::SceneObject> look;
    };
    // A disguise as its template makes it: a sphere trigger r 0.6, a spinning model and the look it gives.
    DressParts MakeDress(Vector3 at) {
        DressParts p;
        Ref<engine::SceneObject> go = engine::SceneObject::Create("Dress");
        // Inactive until the collider, spin root and look are assigned, so the component does not
        // wake with empty fields.
        go->SetActive(false);
        go->GetTransform().Position(at);
        Ref<engine::SphereCollider> sphere = go->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.6f;
        sphere->center = {0, 0.6f, 0};
        p.spin = Ref<engine::Transform>(
            engine::SceneObject::Create("AnimeRoot", Ref<engine::Transform>(go->GetTransform()))->GetTransform());
        p.look = NewTemplate("BarrelModel");
        p.dress = go->AddComponent<Mono::Dress>();
        p.dress->cld = sphere;
        p.dress->rotSpeed = 90;
        p.dress->animeRoot = p.spin;
        p.dress->modelPfb = p.look;
        go->SetActive(true);
        return p;
    }
};

TEST_F(DressTest, ItSpinsAboutTheVerticalAtItsSpeed) {
    DressParts d = MakeDress({0, 0, 0});
    // Starting at 10 degrees shows that the turn is added to the present rotation: 90 degrees a
    // second for 0.5 s gives 10 + 45 = 55.
    d.spin->LocalRotation(engine::Quaternion::Euler(0, 10, 0));
    AdvanceSeconds(0.5);
    const Vector3 euler = d.spin->EulerAngles();
    EXPECT_NEAR(euler.y, 10 + 45, 0.5);
    EXPECT_NEAR(euler.x, 0, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
}

TEST_F(DressTest, TheFirstRoleWithoutADisguiseTakesItOnceAndOneHoldingADisguiseLeavesItThere) {
    DressParts first = MakeDress({0, 0, 0});
    DressParts second = MakeDress({10, 0, 0});
    Built a = Escaper({0, 0, 8}, 0);
    Built b = Hunter({0, 0, -8});
    StepFrames(1);
    // Both touch the first in the same physics step: one takes it, the item goes once.
    Place(a, {0.2f, 0, 0});
    // Both are moved before the next step, each 0.2 to a side of a trigger of radius 0.6, so
    // neither gets a head start.
    Place(b, {-0.2f, 0, 0});
    StepFrames(1);
    EXPECT_FALSE(first.dress);
    const bool aTook = static_cast<bool>(a.role->dressPfb);
    // Two flags that differ mean exactly one role got it; both or neither would fail.
    EXPECT_NE(aTook, static_cast<bool>(b.role->dressPfb)) << "taken once";
    const Built& holder = aTook ? a : b;
    EXPECT_EQ(holder.role->dressPfb, first.look);
    // The holder touches the second: refused, it stays.
    Place(holder, {10, 0, 0});
    StepFrames(2);
    ASSERT_TRUE(second.dress);
    EXPECT_FALSE(second.dress->isTaken());
    EXPECT_EQ(holder.role->dressPfb, first.look) << "the first kept";
    EXPECT_EQ(Failures(), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
