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
#include "framework/app/widgets/Finger.h"
#include "framework/app/widgets/FollowCamera.h"
#include "framework/app/widgets/SkillGuideMesh.h"
#include "framework/app/widgets/SlidingControl.h"

#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"

namespace {

template <class T>
void AddBehaviour(engine::ClassRegistry& registry) {
    registry.Add<T>();
    engine::RegisterBehaviour<T>();
}

}  // namespace

void RegisterAppToolTypes(engine::ClassRegistry& registry) {
    AddBehaviour<InputModule::UIDragInputter>(registry);
    AddBehaviour<MoveModule::ScaleMover>(registry);
    AddBehaviour<MoveModule::TweenMover>(registry);
    AddBehaviour<MoveModule::BoundsTweenMover>(registry);
    AddBehaviour<CommonModule::SceneObjectActive>(registry);
    AddBehaviour<PhysicsEx::TriggerEnter>(registry);
    AddBehaviour<PhysicsEx::TriggerStay>(registry);
    AddBehaviour<PhysicsEx::TriggerExit>(registry);
    AddBehaviour<PhysicsEx::CollisionEnter>(registry);
    AddBehaviour<PhysicsEx::CollisionStay>(registry);
    AddBehaviour<PhysicsEx::CollisionExit>(registry);
    AddBehaviour<PhysicsEx::Base>(registry);
    AddBehaviour<I18n::I18nText>(registry);
    AddBehaviour<I18n::I18nImage>(registry);
    AddBehaviour<Finger>(registry);
    AddBehaviour<FollowCamera>(registry);
    AddBehaviour<SkillGuideMesh>(registry);
    AddBehaviour<SlidingControl>(registry);
    registry.Add<AniStateLog>();
}
