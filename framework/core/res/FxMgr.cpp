/*
 * Lends pooled effects and leaves a time-out to give each one back. Both show functions follow the
 * same path: test the pool, take an effect, place or attach it, then schedule a callback that
 * holds its own share of the pool, so the return still works after the entry leaves fxs.
 */
#include "framework/core/res/FxMgr.h"

#include "framework/core/timer/Timer.h"
#include "framework/core/util/Util.h"
#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace MgrBase {

engine::Ref<engine::SceneObject> FxMgr::ShowAt(const std::shared_ptr<SceneObjectPool>& pool, engine::Vector3 pos,
                                               float fxTime) {
    if (!pool) return {};
    engine::Ref<engine::SceneObject> fx = pool->Get();
    fx->GetTransform().Position(pos);
    // A destroyed effect is dropped by the pool's own return.
    Timer::SetTimeOut([pool, fx] { pool->Recycle(fx); }, fxTime);
    return fx;
}

engine::Ref<engine::SceneObject> FxMgr::ShowWith(const std::shared_ptr<SceneObjectPool>& pool,
                                                 const engine::Ref<engine::Transform>& tsf, float fxTime) {
    if (!pool) return {};
    // Tested before Get: a throw after it would leave an effect lent with no time-out to return
    // it.
    if (!tsf) throw engine::MissingObject("FxMgr: the object to attach an effect to is none or destroyed");
    engine::Ref<engine::SceneObject> fx = pool->Get();
    Util::SetParent001(fx, tsf);
    Timer::SetTimeOut(
        [pool, fx] {
            // Gone with its host: nothing to move back; the return below drops it.
            if (fx) Util::SetParent001(fx, pool->Root());
            pool->Recycle(fx);
        },
        fxTime);
    return fx;
}

// The reference points into the map entry, so it is good only while that entry stays in fxs.
const std::shared_ptr<SceneObjectPool>& FxMgr::PoolNamed(std::string_view name) const {
    if (!fxs) throw engine::MissingObject("FxMgr: fxs is not assigned yet");
    auto found = fxs->find(name);
    if (found == fxs->end()) throw engine::MissingKey(fmt::format("FxMgr: no effect named [{}]", name));
    return found->second;
}

}  // namespace MgrBase
