#include "engine/physics/PhysicsTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/BehaviourTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine::testing {
namespace {

std::vector<std::string> FieldNames(const ClassEntry& entry) {
    std::vector<std::string> names;
    for (const Field& field : entry.Fields().Fields()) names.emplace_back(field.Name());
    return names;
}

TEST(PhysicsTypesTest, RegistersEveryColliderWithItsFields) {
    ClassRegistry registry;
    RegisterPhysicsTypes(registry);
    EXPECT_THAT(registry.NamesDerivedFrom("engine.Collider"),
                ::testing::ElementsAre("engine.BoxCollider", "engine.SphereCollider", "engine.CapsuleCollider",
                                       "engine.MeshCollider", "engine.CharacterController"));
    EXPECT_TRUE(registry.At("engine.Collider").Abstract());
    EXPECT_THAT(FieldNames(registry.At("engine.BoxCollider")), ::testing::ElementsAre("isTrigger", "center", "size"));
    EXPECT_THAT(FieldNames(registry.At("engine.CapsuleCollider")),
                ::testing::ElementsAre("isTrigger", "center", "radius", "height", "direction"));
    EXPECT_THAT(FieldNames(registry.At("engine.CharacterController")),
                ::testing::ElementsAre("isTrigger", "slopeLimit", "stepOffset", "skinWidth", "center", "radius",
                                       "height"));
    EXPECT_NE(dynamic_cast<BoxCollider*>(registry.At("engine.BoxCollider").Create().get()), nullptr);
    // Colliders have no per-frame work.
    EXPECT_EQ(BehaviourTypes::Find(typeid(CharacterController)), PhaseMask::None);
}

}  // namespace
}  // namespace engine::testing
