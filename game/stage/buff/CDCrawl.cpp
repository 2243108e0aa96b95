/*
 * Adds a lock duration to Crawl, shortened at each start, and kills the role when it runs out.
 */
#include "game/stage/buff/CDCrawl.h"

#include "game/stage/role/RoleBase.h"
#include "game/shell/startup/GlobalConfig.h"

namespace Orvane::PlayStage::Buff {

float CDCrawl::cd() const {
    if (!role || !role->model) return -1;
    return GlobalConfig::Stage().lockUnitTime * static_cast<float>(role->model->lockTime.Value());
}

void CDCrawl::OnStart(const engine::Box& arg) {
    Crawl::OnStart(arg);
    // Must follow Crawl::OnStart, which sets the status to Knocked.
    role->model->status.Value(Role::Status::Locking);
    // With lockUnitTime 15, lockTime 3 becomes 2 and gives 30 s.
    if (role->model->lockTime.Value() != 1) role->model->lockTime.Value(role->model->lockTime.Value() - 1);
}

void CDCrawl::OnTimesup() { role->OnKill(); }

}  // namespace Orvane::PlayStage::Buff
