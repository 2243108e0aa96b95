/*
 * Resolves a graphic's rectangle and canvas from its object's transform on every call, so no
 * cached pointer can go stale.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return AsRectTransform(&GetTransform()); }

Ref<Canvas> Graphic::GetCanvas() const { return Canvas::Nearest(GetTransform()); }

}  // namespace engine
