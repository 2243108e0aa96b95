/*
 * Draws a chosen part of a texture over a rectangle, and can size that rectangle to the part's
 * pixels.
 */
#include "engine/ui/RawImage.h"

#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

void RawImage::SetNativeSize() {
    auto* rect = GetRectTransform();
    if (rect == nullptr) throw Usage(fmt::format("ui: raw image on [{}] needs a RectTransform", Owner().Name()));
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return;
    // A 512 pixel wide texture with uvRect.width 0.25 gives 128.
    Vector2 size{std::round(float(texture->Width()) * uvRect.width),
                 std::round(float(texture->Height()) * uvRect.height)};
    Vector2 anchorMin = rect->AnchorMin();
    // With both anchors equal the parent's size adds nothing, so size is the whole rectangle.
    rect->Place(anchorMin, anchorMin, rect->AnchoredPosition(), size);
}

void RawImage::PopulateMesh(UiMeshBuilder& mesh, const engine::Rect& rect) const {
    mesh.AddQuad(rect.min(), rect.max(), uvRect.min(), uvRect.max());
}

}  // namespace engine
