/*
 * Keeps the key icons and the escape banner in step with the stage model. Init fills the icon row
 * once, then subscribes to the key count and the phase, whose handlers change the visuals.
 * Unlisten ends both subscriptions, and listening_ makes extra calls do nothing.
 */
#include "game/stage/hud/TargetGuide.h"

#include "game/stage/stage/Stage.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"

namespace Orvane::PlayStage::UI {

namespace {
using KeyHandler = engine::Delegate<void(const int&, const int&)>;
using PhaseHandler = engine::Delegate<void(const Phase&, const Phase&)>;
}  // namespace

void TargetGuide::Awake() {
    if (escpFx) escpFx->SetActive(false);
}

void TargetGuide::OnDestroy() { Unlisten(); }

void TargetGuide::Init(Stage& stage) {
    if (keyIcons.empty() && keyIcon) {
        keyIcons.push_back(keyIcon);
        engine::Transform& icon = keyIcon->GetTransform();
        const engine::Ref<engine::Transform> parent = icon.Parent();
        const int first = static_cast<int>(icon.GetSiblingIndex());
        // Starts at 1 because keyIcon itself is the first icon. With keyNeed 3 and keyIcon at
        // sibling index 2, the clones go to 3 and 4.
        for (int i = 1; i < stage.keyNeed; ++i) {
            engine::Ref<engine::Image> clone = engine::Instantiate(keyIcon, parent, false);
            if (!clone) break;
            clone->GetTransform().SetSiblingIndex(first + i);
            keyIcons.push_back(clone);
        }
    }
    // Drops the subscriptions of an earlier Init, so a second one does not register the handlers
    // twice.
    Unlisten();
    Stage::model().gettedKey.On(KeyHandler::Bind<&TargetGuide::On_gettedKey_VC>(*this));
    Stage::model().phase.On(PhaseHandler::Bind<&TargetGuide::On_phase_VC>(*this));
    listening_ = true;
}

void TargetGuide::Unlisten() {
    if (!listening_) return;
    Stage::model().gettedKey.Off(KeyHandler::Bind<&TargetGuide::On_gettedKey_VC>(*this));
    Stage::model().phase.Off(PhaseHandler::Bind<&TargetGuide::On_phase_VC>(*this));
    listening_ = false;
}

void TargetGuide::On_gettedKey_VC(const int& nv, const int&) {
    // The count is 1-based: the second key lights keyIcons[1]. A count of 0 or one past the row
    // changes nothing.
    const int i = nv - 1;
    if (i < 0 || i >= static_cast<int>(keyIcons.size())) return;
    if (keyIcons[static_cast<std::size_t>(i)]) keyIcons[static_cast<std::size_t>(i)]->sprite = lightKeySp;
}

void TargetGuide::On_phase_VC(const Phase& nv, const Phase&) {
    if (nv == Phase::UnlockDoor && escpFx) escpFx->SetActive(true);
}

}  // namespace Orvane::PlayStage::UI
