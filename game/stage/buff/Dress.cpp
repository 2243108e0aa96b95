/*
 * Swaps the role's own skin for a disguise clone and back; the skin handle links the two halves,
 * and a start without a template leaves it empty, which the end accepts.
 */
#include "game/stage/buff/Dress.h"

#include "game/stage/role/RoleBase.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/res/Instantiate.h"

namespace Orvane::PlayStage::Buff {

void Dress::OnStart(const engine::Box& arg) {
    const auto* pfb = arg.TryAs<engine::Ref<engine::SceneObject>>();
    if (pfb == nullptr || !*pfb) {
        // NOTE: with nothing to wear the role keeps its own skin rather than turning invisible.
        engine::Log::Error("[{}] OnStart: no disguise template, the own skin stays", _logHead);
        return;
    }
    skin = engine::Instantiate(*pfb);
    engine::Transform& t = skin->GetTransform();
    if (role->body) t.SetParent(role->body, false);
    // The local pose is reset after parenting, so the clone sits exactly on the body whatever pose
    // its template had.
    t.LocalPosition(engine::Vector3::zero);
    t.LocalRotation(engine::Quaternion::identity);
    t.LocalScale(engine::Vector3::one);
    skin->SetActive(true);
    role->SetSkin(false);
}

void Dress::OnEnd(const engine::Box&) {
    role->SetSkin(true);
    if (skin) engine::Destroy(skin);
    skin = {};
}

}  // namespace Orvane::PlayStage::Buff
