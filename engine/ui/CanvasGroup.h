#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

namespace engine {

class SceneObject;

// Settings for a whole part of the UI, applied to everything below it (its own object included): an alpha that
// multiplies into every graphic, whether its selectables can be used, and whether its graphics take raycasts.
// Groups nest: alphas multiply and either switch off wins, unless a group ignores the groups above it.
class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(UiPart::CanvasGroup) {}

    float alpha = 1;             // clamped to 0..1 where it is applied
    bool blocksRaycasts = true;  // false: the graphics below take no pointer events
    bool ignoreParentGroups = false;

    bool Interactable() const { return interactable; }
    // Refreshes the colour transitions of the selectables below.
    void Interactable(bool value);

    // True when no enabled group on object or above it (up to one that ignores its parents) switches
    // interaction off.
    static bool AllowsInteraction(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshSelectables();

    // NOTE: private and described as public, so that templates set it and code goes through the setter.
    bool interactable = true;

    BOOST_DESCRIBE_CLASS(CanvasGroup, (UIBehaviour), (alpha, blocksRaycasts, ignoreParentGroups, interactable), (), ())
};

ENGINE_TYPE_NAME(CanvasGroup, "Engine.CanvasGroup")

}  // namespace engine
