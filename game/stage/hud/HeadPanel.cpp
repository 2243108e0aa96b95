#include "game/stage/hud/HeadPanel.h"

#include "game/stage/role/RoleBase.h"
#include "engine/core/SceneObject.h"

namespace Orvane::PlayStage {

void HeadPanel::OnInit(RoleBase& owner) { role = engine::Ref<RoleBase>(owner); }

void HeadPanel::ShowBullets(bool isOn) {
    if (bulletPanel) bulletPanel->Owner().SetActive(isOn);
}

}  // namespace Orvane::PlayStage
