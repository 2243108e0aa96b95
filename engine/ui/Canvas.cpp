/*
 * Keeps the list of enabled canvases, finds a canvas's root by walking up its parents, and gives a
 * screen-space root its size and pose. Mode, camera and scale are read from the root, so a nested
 * canvas's own values for them have no effect. CanvasWalk drives the layout: unless forced, it
 * asks NeedsLayout, then calls DriveRoot on screen-space roots, and resets the change state kept
 * here for the roots it lays out.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/math/Quaternion.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Enabled canvases in the order they were enabled.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// The first enabled canvas among the components of object.
Canvas* EnabledCanvasOn(const SceneObject& object) {
    std::size_t count = object.ComponentCount();
    for (std::size_t i = 1; i < count; ++i) {  // 0 is the transform
        UIBehaviour* ui = AsUiBehaviour(object.ComponentAt(i).Get());
        if (ui != nullptr && ui->Part() == UiPart::Canvas && ui->IsActiveAndEnabled()) return static_cast<Canvas*>(ui);
    }
    return nullptr;
}

bool Usable(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

// ==== place ====

Ref<Canvas> Canvas::Nearest(const Transform& at) {
    // Starts at the object itself, so a caller that wants a canvas strictly above passes the
    // parent, as IsRootCanvas does. A disabled canvas is passed over and the search goes on
    // upwards.
    for (Ref<Transform> t(const_cast<Transform&>(at)); t; t = t->Parent())
        if (Canvas* canvas = EnabledCanvasOn(t->Owner())) return Ref<Canvas>(canvas);
    return {};
}

bool Canvas::IsRootCanvas() const {
    Ref<Transform> parent = GetTransform().Parent();
    return !parent || !Nearest(*parent);
}

Ref<Canvas> Canvas::RootCanvas() const {
    Ref<Canvas> root(const_cast<Canvas&>(*this));
    // Each step goes on from the parent of the canvas just found; starting from that canvas itself
    // would find it again without end.
    for (Ref<Transform> parent = GetTransform().Parent(); parent;) {
        Ref<Canvas> above = Nearest(*parent);
        if (!above) break;
        root = above;
        parent = above->GetTransform().Parent();
    }
    return root;
}

const UiCamera* Canvas::WorldCamera() const { return dynamic_cast<const UiCamera*>(worldCamera.Get()); }

RenderMode Canvas::EffectiveRenderMode() const {
    Ref<Canvas> root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceCamera && root->WorldCamera() == nullptr)
        return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

const UiCamera* Canvas::EventCamera() const {
    Ref<Canvas> root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->WorldCamera();
}

CanvasScaler* Canvas::Scaler() const {
    // The plain pointer is used only while the structure version is unchanged. A missing scaler is
    // remembered as null too, so it costs no repeated search.
    if (scalerSeen_ != Transform::StructureVersion()) {
        scaler_ = GetComponent<CanvasScaler>().Get();
        scalerSeen_ = Transform::StructureVersion();
    }
    return scaler_;
}

float Canvas::ScaleFactor() const {
    Ref<Canvas> root = RootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    CanvasScaler* scaler = root->Scaler();
    if (scaler == nullptr) return 1.0f;
    const UiCamera* camera = root->EventCamera();
    // A camera-mode root without a camera is scaled by the whole screen, as DriveRoot does.
    return scaler->Factor(camera ? camera->PixelRect().size() : UiScreen::Size());
}

float Canvas::ReferencePixelsPerUnit() const {
    CanvasScaler* scaler = RootCanvas()->Scaler();
    return scaler != nullptr && Usable(scaler->referencePixelsPerUnit) ? scaler->referencePixelsPerUnit : 100.0f;
}

RectTransform* Canvas::GetRectTransform() const { return AsRectTransform(&GetTransform()); }

// ==== every canvas ====

std::span<const Ref<Canvas>> Canvas::EnabledCanvases() { return Registry(); }

void Canvas::ForceUpdateCanvases() {
    // Kept between calls so that the walk's vectors keep their memory.
    static CanvasWalk walk;
    walk.Run(CanvasWalk::Collect::Layout, true);
}

void Canvas::UpdateCanvases() {
    static CanvasWalk walk;
    walk.Run(CanvasWalk::Collect::Layout);
}

void Canvas::MarkLayoutDirty(const Transform& at) {
    if (Ref<Canvas> canvas = Nearest(at)) canvas->RootCanvas()->layoutDirty_ = true;
}

bool Canvas::NeedsLayout() const {
    // The structure is compared before the watched lists are read: they hold plain pointers, which
    // may dangle once an object has been destroyed.
    if (layoutDirty_ || structureSeen_ != Transform::StructureVersion()) return true;
    for (const Graphic* graphic : watchedGraphics_)
        if (graphic->LayoutInputsChanged()) return true;
    for (const LayoutController* controller : watchedControllers_)
        if (controller->LayoutInputsChanged()) return true;
    return false;
}

void Canvas::OnEnable() {
    layoutDirty_ = true;
    Registry().push_back(Ref<Canvas>(*this));
    // Placed at once, so that what is built below it in code finds the canvas's size.
    if (renderMode != RenderMode::WorldSpace && IsRootCanvas()) DriveRoot();
}

void Canvas::OnDisable() {
    auto& canvases = Registry();
    // Keeps the order of the rest, which settles the draw order of roots that tie on depth and
    // sorting order.
    canvases.erase(std::remove(canvases.begin(), canvases.end(), Ref<Canvas>(*this)), canvases.end());
    if (RectTransform* rect = GetRectTransform()) rect->driven_ = false;
}

// ==== placing a root ====

bool Canvas::DriveRoot() {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return false;
    CanvasScaler* scaler = Scaler();
    const UiCamera* camera = renderMode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;

    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    float scale = 1;
    Vector2 size;
    if (camera == nullptr) {
        // The overlay's world is the screen: one world unit per pixel, the origin at its bottom-left corner.
        Vector2 screen = UiScreen::Size();
        scale = scaler ? scaler->Factor(screen) : 1.0f;
        // On a 1920 x 1080 screen with a factor of 2, the canvas is 960 x 540 units at scale 2,
        // positioned at (960, 540).
        size = screen / scale;
        position = {screen.x * 0.5f, screen.y * 0.5f, 0};
    } else {
        engine::Rect pixels = camera->PixelRect();
        if (!Usable(pixels.width) || !Usable(pixels.height)) return false;
        scale = scaler ? scaler->Factor(pixels.size()) : 1.0f;
        size = pixels.size() / scale;
        // The canvas faces the camera across the whole view: its pixel steps measured on the plane give the
        // scale, and the view's axes its rotation.
        Vector2 c = pixels.center();
        float d = planeDistance;
        position = camera->ScreenToWorldPoint({c.x, c.y, d});
        Vector3 right = camera->ScreenToWorldPoint({c.x + 1, c.y, d}) - position;
        Vector3 up = camera->ScreenToWorldPoint({c.x, c.y + 1, d}) - position;
        Vector3 forward = camera->ScreenToWorldPoint({c.x, c.y, d + 1}) - position;
        float unitsPerPixel = right.magnitude();
        // A step of zero length gives no direction and no scale, so the rectangle keeps its last
        // pose.
        if (!Usable(unitsPerPixel) || !Usable(forward.magnitude())) return false;
        rotation = Quaternion::LookRotation(forward.normalized(), up.normalized());
        // At factor 2 and 0.01 world units per pixel, one canvas unit covers 0.02 world units.
        scale *= unitsPerPixel;
    }

    Vector3 localPosition = position;
    Quaternion localRotation = rotation;
    Vector3 localScale{scale, scale, scale};
    // Drive takes local values, so the parent's own pose is taken out of the world pose.
    if (Ref<Transform> parent = GetTransform().Parent()) {
        localPosition = parent->InverseTransformPoint(position);
        localRotation = (Quaternion::Inverse(parent->Rotation()) * rotation).normalized();
        Vector3 parentScale = parent->LossyScale();
        // World scale 2 under a parent scale of 4 becomes 0.5 locally. A parent axis of 0 would
        // give infinity, so the scale is then kept undivided.
        auto divide = [](float s, float p) { return p != 0 && std::isfinite(p) ? s / p : s; };
        localScale = {divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)};
    }
    return rect->Drive(size, localPosition, localRotation, localScale);
}

}  // namespace engine
