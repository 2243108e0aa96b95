/*
 * Checks that an object carrying CameraAlignment matches a camera's world rotation, even under a
 * parent that turns. The tests build cameras and a panel, change a rotation or a reference, step
 * frames and compare angles with a small tolerance. They also cover having no camera and removing
 * the component.
 */
#include "framework/app/widgets/CameraAlignment.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Ref;

class CameraAlignmentTest : public engine::testing::EngineFixture {
protected:
    Ref<engine::Camera> MakeCamera(const char* name, engine::Vector3 euler) {
        Ref<engine::SceneObject> o = engine::SceneObject::Create(name);
        o->GetTransform().Rotation(Quaternion::Euler(euler));
        return o->AddComponent<engine::Camera>();
    }
};

TEST_F(CameraAlignmentTest, TheObjectTakesTheCamerasRotationEveryFrameWhateverCarriesIt) {
    // Made before the component is added, because the first check runs without any frame having
    // passed.
    Ref<engine::Camera> main = MakeCamera("Main Camera", {40, 10, 0});
    Ref<engine::SceneObject> car = engine::SceneObject::Create("Car");
    Ref<engine::SceneObject> panel = engine::SceneObject::Create("Panel", Ref<engine::Transform>(car->GetTransform()));
    Ref<CameraAlignment> align = panel->AddComponent<CameraAlignment>();
    EXPECT_LT(Quaternion::Angle(panel->GetTransform().Rotation(), main->GetTransform().Rotation()), 0.05f)
        << "aligned as soon as it is on";

    // The panel is a child and inherits this turn, so only a fresh alignment during the next frame
    // can bring it back to the camera.
    car->GetTransform().Rotation(Quaternion::Euler({0, 120, 0}));  // the carrier turns
    StepFrames(1);
    EXPECT_LT(Quaternion::Angle(panel->GetTransform().Rotation(), main->GetTransform().Rotation()), 0.05f);

    Ref<engine::Camera> other = MakeCamera("Other", {0, -90, 0});
    // An assigned camera takes over from the one used so far, although that one still exists.
    align->camera = other;
    StepFrames(1);
    EXPECT_LT(Quaternion::Angle(panel->GetTransform().Rotation(), other->GetTransform().Rotation()), 0.05f);
}

TEST_F(CameraAlignmentTest, WithoutACameraTheObjectKeepsItsRotation) {
    Ref<engine::SceneObject> panel = engine::SceneObject::Create("Panel");
    panel->GetTransform().Rotation(Quaternion::Euler({0, 30, 0}));
    panel->AddComponent<CameraAlignment>();
    StepFrames(2);
    EXPECT_LT(Quaternion::Angle(panel->GetTransform().Rotation(), Quaternion::Euler({0, 30, 0})), 0.05f);
}

TEST_F(CameraAlignmentTest, WhenRemovedTheObjectTakesBackTheLocalRotationItHadWhenAdded) {
    MakeCamera("Main Camera", {45, 0, 0});
    Ref<engine::SceneObject> car = engine::SceneObject::Create("Car");
    Ref<engine::SceneObject> panel = engine::SceneObject::Create("Panel", Ref<engine::Transform>(car->GetTransform()));
    const Quaternion rest = Quaternion::Euler({30, 0, 0});
    // Must be set before the component is added: alignment happens at once and would otherwise
    // overwrite the rotation to be restored.
    panel->GetTransform().LocalRotation(rest);
    Ref<CameraAlignment> align = panel->AddComponent<CameraAlignment>();
    car->GetTransform().Rotation(Quaternion::Euler({0, 120, 0}));
    StepFrames(1);
    // Guards the checks below: if the local rotation had barely moved, finding it at rest later
    // would prove nothing.
    ASSERT_GT(Quaternion::Angle(panel->GetTransform().LocalRotation(), rest), 10.0f) << "turned against the car";

    engine::Destroy(Ref<engine::Component>(align));
    StepFrames(1);
    EXPECT_LT(Quaternion::Angle(panel->GetTransform().LocalRotation(), rest), 0.05f);
    // One more frame shows that no late alignment overrides the restored rotation.
    StepFrames(1);
    EXPECT_LT(Quaternion::Angle(panel->GetTransform().LocalRotation(), rest), 0.05f) << "and it stays there";
}

}  // namespace
