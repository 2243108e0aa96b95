/*
 * Writes the layout of a rect transform from ten floats. The overloads for a scene object and a
 * component check their own reference, look up the rect transform and pass it to the first
 * overload, which does all the writing.
 */
#include "framework/core/util/UtilRT.h"

#include "engine/base/Failure.h"

namespace Util::RT {

void Set(const engine::Ref<engine::RectTransform>& rt, float aix, float aiy, float aax, float aay, float apx, float apy,
         float sdx, float sdy, float px, float py) {
    // Tested before the first setter, so a missing transform throws with nothing changed. Failed
    // lookups from the other overloads end here too.
    if (!rt) throw engine::MissingObject("Util.RT.Set: no rect transform");
    rt->AnchorMin({aix, aiy});
    rt->AnchorMax({aax, aay});
    rt->AnchoredPosition({apx, apy});
    rt->SizeDelta({sdx, sdy});
    rt->Pivot({px, py});
}

void Set(const engine::Ref<engine::SceneObject>& go, float aix, float aiy, float aax, float aay, float apx, float apy,
         float sdx, float sdy, float px, float py) {
    if (!go) throw engine::MissingObject("Util.RT.Set: the scene object is none");
    Set(go->GetComponent<engine::RectTransform>(), aix, aiy, aax, aay, apx, apy, sdx, sdy, px, py);
}

void Set(const engine::Ref<engine::Component>& cpm, float aix, float aiy, float aax, float aay, float apx, float apy,
         float sdx, float sdy, float px, float py) {
    if (!cpm) throw engine::MissingObject("Util.RT.Set: the component is none");
    Set(cpm->GetComponent<engine::RectTransform>(), aix, aiy, aax, aay, apx, apy, sdx, sdy, px, py);
}

}  // namespace Util::RT
