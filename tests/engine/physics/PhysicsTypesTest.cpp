/*
 * Checks what the physics module registers for reflection: the collider classes, their field lists
 * and creation by name. Each check reads a local registry filled by RegisterPhysicsTypes, except
 * the last, which asks for a type's frame phases.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/BehaviourTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/ClassRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Keeps the order in which the entry lists its fields, which the exact comparisons below depend
// on.
std::vector<std::string> FieldNames(const ClassEntry& entry) {
    std::vector<std::string> names;
    for (const Field& field : entry.Fields().Fields()) names.emplace_back(field.Name());
    return names;
}

TEST(PhysicsTypesTest, RegistersEveryColliderWithItsFields) {
    ClassRegistry registry;
    RegisterPhysicsTypes(registry);
    // ElementsAre also compares order, so registering the classes in another order fails here, as
    // does adding one without listing it.
    EXPECT_THAT(registry.NamesDerivedFrom("Engine.Collider"),
                ::testing::ElementsAre("Engine.BoxCollider", "Engine.SphereCollider", "Engine.CapsuleCollider",
                                       "Engine.MeshCollider", "Engine.CharacterController"));
    EXPECT_TRUE(registry.At("Engine.Collider").Abstract());
    EXPECT_THAT(FieldNames(registry.At("Engine.BoxCollider")), ::testing::ElementsAre("isTrigger", "center", "size"));
    EXPECT_THAT(FieldNames(registry.At("Engine.CapsuleCollider")),
                ::testing::ElementsAre("isTrigger", "center", "radius", "height", "direction"));
    EXPECT_THAT(
        FieldNames(registry.At("Engine.CharacterController")),
        ::testing::ElementsAre("isTrigger", "slopeLimit", "stepOffset", "skinWidth", "center", "radius", "height"));
    // The temporary returned by Create lives until the statement ends, long enough for the cast to
    // inspect it.
    EXPECT_NE(dynamic_cast<BoxCollider*>(registry.At("Engine.BoxCollider").Create().get()), nullptr);
    // Colliders have no per-frame work.
    EXPECT_EQ(BehaviourTypes::Find(typeid(CharacterController)), PhaseMask::None);
}

}  // namespace
}  // namespace engine::testing
