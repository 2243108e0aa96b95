/*
 * Hands the registry the component types one by one and keeps no state of its own. A new component
 * that templates should create by name needs both its include and its line here. GuideHelper,
 * RiseText and Rollnum have no entry because they are plain classes, not behaviours: code
 * constructs them directly.
 */
#include "framework/app/widgets/RegisterAppToolTypes.h"

#include "framework/app/i18n/I18nImage.h"
#include "framework/app/i18n/I18nText.h"
#include "framework/app/input/UIDragInputter.h"
#include "framework/app/move/BoundsTweenMover.h"
#include "framework/app/move/ScaleMover.h"
#include "framework/app/move/SceneObjectActive.h"
#include "framework/app/move/TweenMover.h"
#include "framework/app/physics/Base.h"
#include "framework/app/physics/CollisionEnter.h"
#include "framework/app/physics/CollisionExit.h"
#include "framework/app/physics/CollisionStay.h"
#include "framework/app/physics/TriggerEnter.h"
#include "framework/app/physics/TriggerExit.h"
#include "framework/app/physics/TriggerStay.h"
#include "framework/app/widgets/AniStateLog.h"
#include "framework/app/widgets/CameraAlignment.h"
#include "framework/app/widgets/Finger.h"
#include "framework/app/widgets/FollowCamera.h"
#include "framework/app/widgets/SkillGuideMesh.h"
#include "framework/app/widgets/SlidingControl.h"
#include "engine/reflect/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"

void RegisterAppToolTypes(engine::ClassRegistry& registry) {
    engine::AddBehaviour<InputModule::UIDragInputter>(registry);
    engine::AddBehaviour<MoveModule::ScaleMover>(registry);
    engine::AddBehaviour<MoveModule::TweenMover>(registry);
    engine::AddBehaviour<MoveModule::BoundsTweenMover>(registry);
    engine::AddBehaviour<CommonModule::SceneObjectActive>(registry);
    engine::AddBehaviour<PhysicsEx::TriggerEnter>(registry);
    engine::AddBehaviour<PhysicsEx::TriggerStay>(registry);
    engine::AddBehaviour<PhysicsEx::TriggerExit>(registry);
    engine::AddBehaviour<PhysicsEx::CollisionEnter>(registry);
    engine::AddBehaviour<PhysicsEx::CollisionStay>(registry);
    engine::AddBehaviour<PhysicsEx::CollisionExit>(registry);
    engine::AddBehaviour<PhysicsEx::Base>(registry);
    engine::AddBehaviour<I18n::I18nText>(registry);
    engine::AddBehaviour<I18n::I18nImage>(registry);
    // PageDrag, from the same folder, has no line: its OnItemSelect is pure virtual, so only a
    // subclass that implements it can be created.
    engine::AddBehaviour<Finger>(registry);
    engine::AddBehaviour<FollowCamera>(registry);
    engine::AddBehaviour<CameraAlignment>(registry);
    engine::AddBehaviour<SkillGuideMesh>(registry);
    engine::AddBehaviour<SlidingControl>(registry);
    // This one is a behaviour of an animator state, not a component of a scene object, and goes in
    // through the registry's own Add instead of AddBehaviour.
    registry.Add<AniStateLog>();
}
