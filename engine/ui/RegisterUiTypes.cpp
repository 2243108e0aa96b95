/*
 * Fills a class registry with the UI's component types: the engine's own types first, then
 * RectTransform, then the behaviours. It keeps no state of its own; the registry passed in
 * receives everything.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/reflect/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/EngineTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiTypes(ClassRegistry& registry) {
    RegisterEngineTypes(registry);  // RectTransform is a transform to templates only with Transform registered
    // RectTransform derives from Transform and is no behaviour, so it goes in through the
    // registry's own Add instead of AddBehaviour.
    registry.Add<RectTransform>();
    AddBehaviour<Canvas>(registry);
    AddBehaviour<CanvasScaler>(registry);
    AddBehaviour<GraphicRaycaster>(registry);
    AddBehaviour<CanvasGroup>(registry);
    AddBehaviour<Image>(registry);
    AddBehaviour<RawImage>(registry);
    AddBehaviour<Text>(registry);
    AddBehaviour<Mask>(registry);
    AddBehaviour<RectMask2D>(registry);
    // Selectable, the base of the controls, has no line here: its constructor is protected, so it
    // exists only as part of a derived control.
    AddBehaviour<Button>(registry);
    AddBehaviour<Slider>(registry);
    AddBehaviour<ScrollRect>(registry);
    AddBehaviour<HorizontalLayoutGroup>(registry);
    AddBehaviour<VerticalLayoutGroup>(registry);
    AddBehaviour<GridLayoutGroup>(registry);
    AddBehaviour<ContentSizeFitter>(registry);
    AddBehaviour<EventSystem>(registry);
}

}  // namespace engine
