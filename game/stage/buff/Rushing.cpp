/*
 * Starts and ends the dash: the card model sets duration and speed, MoveState applies them to the
 * role, and one effect object is kept between dashes.
 */
#include "game/stage/buff/Rushing.h"

#include "game/stage/buff/BuffArg.h"
#include "game/stage/role/RoleBase.h"
#include "game/shell/config/ConfigItemCardKinds.h"
#include "game/shell/model/ModelItemCard.h"
#include "framework/core/res/ResMgr.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

namespace Orvane::PlayStage::Buff {

namespace {
// The result refers into the model or to the static defaults, so it must not outlive the model.
const Config::ItemCard::Rushing& Numbers(const std::shared_ptr<const Model::ItemCard::Rushing>& model) {
    static const Config::ItemCard::Rushing builtIn;
    return model && model->tConfig ? *model->tConfig : builtIn;
}
}  // namespace

float Rushing::cd() const { return Numbers(model).duration; }
float Rushing::moveMul() const { return Numbers(model).speedMul; }

void Rushing::OnStart(const engine::Box& arg) {
    // Set before MoveState::OnStart, because moveMul() reads the model, and kept until the end so
    // that the same amount is taken back.
    model = CardArg<Model::ItemCard::Rushing>(arg);
    tint_.To(*role, engine::Color::cyan);
    MoveState::OnStart(arg);
    // A later start reuses the effect already attached; after a failed load fx is still empty, so
    // the next start tries again.
    if (fx) {
        fx->SetActive(true);
        return;
    }
    // NOTE: a missing effect is logged by the loader; the dash goes on without it.
    fx = MgrBase::ResMgr::LoadInstan(FX_PATH);
    if (!fx || !role->body) return;
    engine::Transform& t = fx->GetTransform();
    t.SetParent(role->body, false);
    t.LocalPosition(engine::Vector3::zero);
    t.LocalRotation(engine::Quaternion::identity);
    t.LocalScale(engine::Vector3::one);
}

void Rushing::OnEnd(const engine::Box& arg) {
    tint_.To(*role, engine::Color::white);
    MoveState::OnEnd(arg);
    if (fx) fx->SetActive(false);
}

}  // namespace Orvane::PlayStage::Buff
