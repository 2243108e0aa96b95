#pragma once

#include "engine/core/math/Vector3.h"

// Vector helpers beyond the engine's Vector3. Main thread only.

namespace Util::V3 {

// point rotated by angle degrees about the line through center along axis (normalised here): center +
// rotation * (point - center). A zero axis leaves the point where it is.
engine::Vector3 RotateRound(engine::Vector3 point, engine::Vector3 center, engine::Vector3 axis, float angle);

}  // namespace Util::V3
