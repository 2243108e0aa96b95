/*
 * Switches the overlay and its banners through the active state of their objects, skipping a
 * banner that is not set.
 */
#include "game/stage/hud/AnimeCanvas.h"

#include "engine/core/SceneObject.h"

namespace Orvane::PlayStage::UI {

namespace {
void SetShown(const engine::Ref<engine::Animation>& banner, bool isOn) {
    if (banner) banner->Owner().SetActive(isOn);
}
}  // namespace

void AnimeCanvas::Awake() { Hide(); }

void AnimeCanvas::Show(Lineup lineup) {
    Owner().SetActive(true);
    // Leaves the other banner as it is, so Hide must come between two different sides.
    SetShown(lineup == Lineup::Escaper ? escaperAnmn : hunterAnmn, true);
}

void AnimeCanvas::Hide() {
    Owner().SetActive(false);
    SetShown(hunterAnmn, false);
    SetShown(escaperAnmn, false);
}

}  // namespace Orvane::PlayStage::UI
