/*
 * Fills a badge from a role's model and hides its marks on waking. SetRole copies the name and
 * number once and follows no later change; since Awake clears the name, a name set before waking
 * is lost.
 */
#include "game/stage/hud/HeadItem.h"

#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/shell/config/ConfigRole.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace Orvane::PlayStage::UI {

namespace {
void Hide(const engine::Ref<engine::Image>& image) {
    if (image) image->Owner().SetActive(false);
}
}  // namespace

void HeadItem::Awake() {
    Hide(mask);
    Hide(deadIcon);
    Hide(exitIcon);
    Hide(lieIcon);
    if (nameTxt) nameTxt->text.clear();
}

void HeadItem::SetRole(const engine::Ref<RoleBase>& r) {
    role = r;
    if (!role || !role->model) return;
    if (nameTxt && role->model->config) nameTxt->text = role->model->config->name;
    // The index counts from 0 and the badge from 1: index 0 shows "1".
    if (idTxt) idTxt->text = fmt::format("{}", role->model->index + 1);
}

}  // namespace Orvane::PlayStage::UI
