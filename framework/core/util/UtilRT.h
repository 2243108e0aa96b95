#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

// Lays out the rect transform of a UI object in one call. Main thread only.

namespace Util::RT {

// Sets, in this order, the minimum anchor (aix, aiy), the maximum anchor (aax, aay), the anchored position
// (apx, apy), the size delta (sdx, sdy) and the pivot (px, py). Throws MissingObject when rt is none.
void Set(const engine::Ref<engine::RectTransform>& rt, float aix, float aiy, float aax, float aay, float apx, float apy,
         float sdx, float sdy, float px, float py);
// The same on the rect transform of go; MissingObject when go is none or has no rect transform.
void Set(const engine::Ref<engine::SceneObject>& go, float aix, float aiy, float aax, float aay, float apx, float apy,
         float sdx, float sdy, float px, float py);
// The same on the rect transform of cpm's object; MissingObject when cpm is none or its object has none.
void Set(const engine::Ref<engine::Component>& cpm, float aix, float aiy, float aax, float aay, float apx, float apy,
         float sdx, float sdy, float px, float py);

}  // namespace Util::RT
