/*
 * Checks that registering the app's tool components makes each listed one available under its
 * exact name, and that doing it twice is harmless.
 */
#include "framework/app/widgets/RegisterAppToolTypes.h"

#include "engine/reflect/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(RegisterAppToolTypes, EveryComponentIsFoundByItsName) {
    // A registry of its own, so names registered globally by other tests cannot hide a missing
    // one.
    engine::ClassRegistry registry;
    RegisterAppToolTypes(registry);
    RegisterAppToolTypes(registry);  // again: no change, no failure
    // The lookup is by the full string, prefix included. The check covers presence only: a type
    // registered but not listed here goes unnoticed, so a new component needs its name added. The
    // streamed name tells which lookup failed.
    for (const char* name : {"InputModule.UIDragInputter",
                             "MoveModule.ScaleMover",
                             "MoveModule.TweenMover",
                             "MoveModule.BoundsTweenMover",
                             "CommonModule.SceneObjectActive",
                             "PhysicsEx.TriggerEnter",
                             "PhysicsEx.TriggerStay",
                             "PhysicsEx.TriggerExit",
                             "PhysicsEx.CollisionEnter",
                             "PhysicsEx.CollisionStay",
                             "PhysicsEx.CollisionExit",
                             "PhysicsEx.Base",
                             "I18n.I18nText",
                             "I18n.I18nImage",
                             "Finger",
                             "FollowCamera",
                             "SkillGuideMesh",
                             "SlidingControl",
                             "AniStateLog",
                             "CameraAlignment"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
}

}  // namespace
