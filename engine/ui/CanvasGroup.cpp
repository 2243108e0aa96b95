/*
 * Tells the selectables below a group to refresh when its interaction switch may have changed, and
 * works out by walking upwards whether an object may be used.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

namespace {

void RefreshBelow(const Transform& at, std::vector<Ref<Selectable>>& scratch) {
    // One vector serves the whole descent: it is read to its end before a child refills it.
    at.Owner().GetComponents(scratch);
    for (const Ref<Selectable>& s : scratch)
        if (s) s->RefreshTransition();
    std::size_t count = at.ChildCount();
    for (std::size_t i = 0; i < count; ++i) RefreshBelow(*at.Child(i), scratch);
}

}  // namespace

void CanvasGroup::Interactable(bool value) {
    if (interactable == value) return;
    interactable = value;
    RefreshSelectables();
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    std::vector<Ref<CanvasGroup>> groups;
    for (Ref<Transform> t(object.GetTransform()); t; t = t->Parent()) {
        t->Owner().GetComponents(groups);
        bool ignoreParents = false;
        for (const Ref<CanvasGroup>& g : groups) {
            if (!g->IsActiveAndEnabled()) continue;
            // Returns before ignoreParents is looked at, so another group on this object that
            // ignores its parents cannot override it.
            if (!g->interactable) return false;
            ignoreParents = ignoreParents || g->ignoreParentGroups;
        }
        if (ignoreParents) break;
    }
    return true;
}

// AllowsInteraction skips disabled groups, so enabling or disabling one can change its answer for
// everything below.
void CanvasGroup::OnEnable() { RefreshSelectables(); }

void CanvasGroup::OnDisable() { RefreshSelectables(); }

void CanvasGroup::RefreshSelectables() {
    std::vector<Ref<Selectable>> scratch;
    RefreshBelow(GetTransform(), scratch);
}

}  // namespace engine
