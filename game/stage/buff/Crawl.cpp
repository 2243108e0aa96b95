/*
 * Closes the jump and attack gates when a knocked role starts to crawl and opens them at the end,
 * with MoveState handling the rest.
 */
#include "game/stage/buff/Crawl.h"

#include "game/stage/role/RoleBase.h"
#include "engine/reflect/Enum.h"

namespace Orvane::PlayStage::Buff {

// Holds every kind except BeDrag and BeLoad, so Crawl and CDCrawl are in it too; built once, on
// first use.
const Base::TypeSet& Crawl::Set() {
    static const TypeSet set = [] {
        TypeSet all;
        for (const auto& member : engine::EnumMembers<Type>())
            if (member.value != Type::BeDrag && member.value != Type::BeLoad) all.insert(member.value);
        return all;
    }();
    return set;
}

void Crawl::OnStart(const engine::Box& arg) {
    role->model->enableJump.Value(false);
    role->model->enableAttack.Value(false);
    MoveState::OnStart(arg);
    role->model->status.Value(Role::Status::Knocked);
}

void Crawl::OnEnd(const engine::Box& arg) {
    role->model->enableJump.Value(true);
    role->model->enableAttack.Value(true);
    MoveState::OnEnd(arg);
}

}  // namespace Orvane::PlayStage::Buff
