/*
 * Converts points between world, viewport and screen space, and finds the cameras that draw, in
 * their order. A world point passes through the view matrix and the projection to viewport
 * fractions, then through the pixel rectangle to screen pixels; the way back undoes the projection
 * with trigonometry instead of inverting matrices. Target size, rect and transform are read afresh
 * on each call, so results follow a resize or a move at once, while an aspect set by hand stays
 * until it is reset.
 */
#include "engine/render/Camera.h"

#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/UiScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

int Camera::TargetWidth() const { return targetTexture_ ? targetTexture_->Width() : UiScreen::Width(); }
int Camera::TargetHeight() const { return targetTexture_ ? targetTexture_->Height() : UiScreen::Height(); }

Rect Camera::PixelRect() const {
    // The viewport is clipped to the target, as a rect reaching past its edges draws only what lies inside.
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // A rect from -0.25 to 0.25 on a target 800 wide clamps to 0..0.25, which is pixels 0 to 200.
    const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    // The max turns a rect of negative size into an empty one at its start edge, so width and
    // height are never negative.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

void Camera::PixelRect(Rect pixels) {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // Stored as fractions without clamping: 400 of 800 pixels becomes 0.5, and gives 800 pixels
    // once the target is 1600 wide.
    rect = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
    if (aspect_) return *aspect_;
    const Rect r = PixelRect();
    return std::max(r.width, 1.0f) / std::max(r.height, 1.0f);
}

void Camera::Aspect(float widthOverHeight) {
    // Written as a negated comparison so that NaN is refused too; infinity passes it and needs the
    // second test.
    if (!(widthOverHeight > 0) || !std::isfinite(widthOverHeight))
        throw InvalidArgument(fmt::format("camera: aspect [{}] is not positive", widthOverHeight));
    aspect_ = widthOverHeight;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps view-space distances in world units even under a scaled object.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    // The size fixes the height and the aspect only widens the view: size 5 at aspect 2 covers 20
    // by 10 units.
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // Behind a perspective camera w is negative: the division mirrors the point, as the engine the game was
    // designed on does; callers check z.
    const float w = std::abs(clip.w) < 1e-20f ? 1e-20f : clip.w;
    // Maps -1..1 to 0..1. The z returned is the view-space distance, not the projected depth,
    // because ViewportToWorldPoint needs that distance to undo the projection.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1;
    const float distance = viewport.z;
    float halfHeight = orthographicSize;
    // The visible half height grows with distance. At 90 degrees and distance 10 it is 10, so a
    // viewport y of 0.75 (0.5 after the mapping to -1..1) lies 5 units above the axis.
    if (!orthographic) halfHeight = distance * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const Vector3 view{ndcX * halfHeight * Aspect(), ndcY * halfHeight, distance};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    // The floor of one pixel avoids dividing by zero when the viewport is empty.
    return {(screen.x - r.x) / std::max(r.width, 1.0f), (screen.y - r.y) / std::max(r.height, 1.0f), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ref<Camera> Camera::Main() {
    Ref<Camera> found;
    ForEachActiveObject([&](SceneObject& object) {
        // The walk is not stopped at the first match, so later visits return here. A matching
        // object whose camera is disabled leaves the search open for the next one.
        if (found || object.Name() != "Main Camera") return;
        if (Ref<Camera> camera = object.GetComponent<Camera>(); camera && camera->Enabled()) found = camera;
    });
    return found;
}

void Camera::AllCameras(std::vector<Ref<Camera>>& out) {
    out.clear();
    ForEachActiveObject([&](SceneObject& object) {
        const std::size_t count = object.ComponentCount();
        for (std::size_t i = 1; i < count; ++i)
            if (auto* camera = dynamic_cast<Camera*>(object.ComponentAt(i).Get()); camera && camera->Enabled())
                out.push_back(Ref<Camera>(camera));
    });
    // Texture cameras first, so that the screen cameras of the same frame show what they drew.
    std::stable_sort(out.begin(), out.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        // The target outranks depth: a texture camera at depth 5 comes before a screen camera at
        // depth -1. Equal depths compare as equivalent, and only the stable sort keeps those in
        // the order of the walk.
        const bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
}

}  // namespace engine
