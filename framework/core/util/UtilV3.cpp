/*
 * Rotates a point about an axis through any centre by working on its offset from that centre.
 */
#include "framework/core/util/UtilV3.h"

#include "engine/core/math/Quaternion.h"

namespace Util::V3 {

engine::Vector3 RotateRound(engine::Vector3 point, engine::Vector3 center, engine::Vector3 axis, float angle) {
    return center + engine::Quaternion::AngleAxis(angle, axis) * (point - center);
}

}  // namespace Util::V3
