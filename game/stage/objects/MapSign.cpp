/*
 * Runs once, on waking, and does nothing without a sign.
 */
#include "game/stage/objects/MapSign.h"

namespace Orvane::PlayStage {

void MapSign::Awake() {
    if (sign) sign->Rotation(sign->LocalRotation());
}

}  // namespace Orvane::PlayStage
