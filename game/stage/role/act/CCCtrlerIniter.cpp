/*
 * Wires a role's motion once, then removes its own component. The move and jump controllers share
 * one new GravityCCCtrler, so both write to the same pending step, while the attack controller
 * needs only the role.
 */
#include "game/stage/role/act/CCCtrlerIniter.h"

#include "game/stage/role/RoleBase.h"
#include "game/stage/role/act/AttakeCtrler.h"
#include "game/stage/role/act/GCCJumpCtrler.h"
#include "game/stage/role/act/GCCMoveCtrler.h"
#include "game/stage/role/act/GravityCCCtrler.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

#include <memory>

namespace Orvane::PlayStage::Role::Act {

void CCCtrlerIniter::Start() {
    // The model must exist by now, because BindGravity and the controllers read it.
    if (!role || !role->model) {
        engine::Log::Error("[CCCtrlerIniter] [{}] has no role set up, installing no controllers", Owner().Name());
        engine::Destroy(engine::Ref<engine::Component>(*this));
        return;
    }
    engine::Ref<GravityCCCtrler> gc = Owner().AddComponent<GravityCCCtrler>();
    gc->cc = cc;
    gc->onJumpEnd.Add(engine::Event<>::Handler::Bind<&RoleBase::OnJumpEnd>(*role));
    gc->onFallEnd.Add(engine::Event<>::Handler::Bind<&RoleBase::OnFallEnd>(*role));
    gc->onFallDown.Add(engine::Event<>::Handler::Bind<&RoleBase::OnFallDown>(*role));
    // Replaces the default gravity with the model's value at once, before the component's first
    // step.
    gc->BindGravity(role->model);
    role->moveCtrler = std::make_shared<GCCMoveCtrler>(role, gc);
    role->jumpCtrler = std::make_shared<GCCJumpCtrler>(role, gc);
    role->atkCtrler = std::make_shared<AttakeCtrler>(role);
    engine::Destroy(engine::Ref<engine::Component>(*this));
}

}  // namespace Orvane::PlayStage::Role::Act
