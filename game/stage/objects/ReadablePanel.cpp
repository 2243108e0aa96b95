/*
 * Shows one root object while a read runs and passes progress to a slider. Finishing and
 * cancelling both just hide the root. An unset slider or root is skipped.
 */
#include "game/stage/objects/ReadablePanel.h"

#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

namespace Orvane::PlayStage {

void ReadablePanel::OnInit() {
    ShowRoot(false);
    GetTransform().Rotation(engine::Quaternion::Euler(45, 0, 0));
}

void ReadablePanel::OnStartRead() { ShowRoot(true); }

void ReadablePanel::OnReadFinish() { ShowRoot(false); }

void ReadablePanel::OnReadCancle() { ShowRoot(false); }

void ReadablePanel::ShowProcess(float pcs) {
    if (sld) sld->Value(pcs);
}

void ReadablePanel::ShowRoot(bool isOn) {
    if (readRoot) readRoot->SetActive(isOn);
}

}  // namespace Orvane::PlayStage
