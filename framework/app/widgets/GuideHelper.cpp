/*
 * Gives an object its own canvas and raycaster and takes them away again. The other static
 * AddCanvas forms all end in the first one, which does the work and records it for ClearAllCanvas.
 */
#include "framework/app/widgets/GuideHelper.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

void GuideHelper::AddCanvas(engine::SceneObject& go, int order, Components& cpms, bool addRaycaster) {
    bool wasActive = go.ActiveSelf();
    go.SetActive(true);
    // When the add yields none, nothing is set or recorded, so a later clear destroys only what
    // was really added.
    if (engine::Ref<engine::Canvas> canvas = go.AddComponent<engine::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
        cpms.push_back(canvas);
    }
    if (addRaycaster) {
        if (engine::Ref<engine::GraphicRaycaster> raycaster = go.AddComponent<engine::GraphicRaycaster>()) {
            raycaster->ignoreReversedGraphics = true;
            cpms.push_back(raycaster);
        }
    }
    go.SetActive(wasActive);
}

void GuideHelper::AddCanvas(engine::Component& cpm, int order, Components& cpms, bool addRaycaster) {
    AddCanvas(cpm.Owner(), order, cpms, addRaycaster);
}

void GuideHelper::AddCanvas(engine::SceneObject& go, int order, bool addRaycaster) {
    // This list is dropped on return, so ClearAllCanvas cannot undo these additions.
    Components unrecorded;
    AddCanvas(go, order, unrecorded, addRaycaster);
}

void GuideHelper::AddCanvas(engine::Component& cpm, int order, bool addRaycaster) {
    AddCanvas(cpm.Owner(), order, addRaycaster);
}

void GuideHelper::ClearAllCanvas(Components& cpms) {
    // The index is tested before it is decremented, so the unsigned value never wraps inside the
    // loop: size 2 visits 1, then 0.
    for (std::size_t i = cpms.size(); i-- > 0;)
        if (cpms[i]) engine::Destroy(cpms[i]);
    cpms.clear();
}
