/*
 * Runs a drive from the card model kept at the start: the same model supplies the duration, the
 * speed change and the car shown. The start locks jump and attack before the car appears; the end
 * unlocks them, takes the speed back and hides the car.
 */
#include "game/stage/buff/Drive.h"

#include "game/stage/buff/BuffArg.h"
#include "game/stage/role/RoleBase.h"
#include "game/shell/config/ConfigItemCardKinds.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ModelItemCard.h"

namespace Orvane::PlayStage::Buff {

namespace {
const Config::ItemCard::Drive& Numbers(const std::shared_ptr<const Model::ItemCard::Drive>& model) {
    static const Config::ItemCard::Drive builtIn;
    return model && model->tConfig ? *model->tConfig : builtIn;
}
}  // namespace

const Base::TypeSet& Drive::Set() {
    static const TypeSet set{Type::Dress, Type::HighJump, Type::Rushing};
    return set;
}

float Drive::cd() const { return Numbers(model).duration; }
float Drive::moveMul() const { return Numbers(model).speedMul; }

void Drive::OnStart(const engine::Box& arg) {
    // Must come before MoveState::OnStart, which reads moveMul() and so the model. The end reads
    // it again: a speedMul of 0.5 is added here and taken back as -0.5.
    model = CardArg<Model::ItemCard::Drive>(arg);
    role->model->enableJump.Value(false);
    role->model->enableAttack.Value(false);
    MoveState::OnStart(arg);
    const std::string cardType = model && model->config ? model->config->type : std::string("Drive");
    const std::string skinId = model && model->data ? model->data->useSkinId().Value() : std::string();
    role->ShowDrive(cardType, skinId);
}

void Drive::OnEnd(const engine::Box& arg) {
    role->model->enableJump.Value(true);
    role->model->enableAttack.Value(true);
    MoveState::OnEnd(arg);
    role->HideDrive();
}

}  // namespace Orvane::PlayStage::Buff
