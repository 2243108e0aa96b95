#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class CanvasScaler;
class Graphic;
class LayoutController;
class RectTransform;
class Transform;
class UiCamera;

enum class RenderMode : std::uint8_t {
    ScreenSpaceOverlay,  // drawn over everything, in screen pixels; its world is the screen
    ScreenSpaceCamera,   // fills the view of worldCamera at planeDistance in front of it
    WorldSpace,          // placed in the scene like any object
};
BOOST_DESCRIBE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

// The root of a UI, or a nested canvas inside one. What lies below a canvas is drawn and raycast with it.
// - A root canvas (no enabled canvas above it) in a screen-space mode is placed by the layout pass: it covers the
//   screen (overlay) or the camera's view at planeDistance (camera mode), with the size of the screen divided by
//   the scale of a CanvasScaler on the same object. A camera-mode canvas without a camera works as an overlay.
// - Draw order: world and camera canvases by their camera's depth, then every overlay canvas above them; within
//   each group by sorting order, then in the order the roots were enabled, then in hierarchy order. A nested
//   canvas with overrideSorting draws its part of the tree at its own sorting order; without it, it draws in its
//   parent's order. Raycasts take the reverse order (see EventSystem).
// - Canvases may be added, enabled, disabled and destroyed at any time; they take part from the next layout pass.
//   NOTE: a canvas added in code starts as a screen-space overlay root and places its object at once; set
//   renderMode (and, for a world-space canvas, then place the object) right after adding it.
class Canvas : public UIBehaviour {
public:
    Canvas() : UIBehaviour(UiPart::Canvas) {}

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Component> worldCamera;    // a component that is a UiCamera (the renderer's camera)
    float planeDistance = 100;     // camera mode: world units in front of the camera
    int sortingOrder = 0;          // roots, and nested canvases with overrideSorting
    bool overrideSorting = false;  // nested canvases: draw at sortingOrder rather than in the parent's order

    // --- place ---
    // No enabled canvas above it.
    bool IsRootCanvas() const;
    // The root canvas of its tree: itself for a root.
    Ref<Canvas> RootCanvas() const;
    // The mode its root works in: a camera-mode root without a usable camera counts as an overlay.
    RenderMode EffectiveRenderMode() const;
    // worldCamera as a camera; null when none, destroyed, or not a UiCamera.
    const UiCamera* WorldCamera() const;
    // The camera its root is seen through: null for an overlay, worldCamera otherwise (null for a world-space
    // canvas without one, which then takes no pointer events).
    const UiCamera* EventCamera() const;
    // Screen pixels per canvas unit of a screen-space root (its CanvasScaler's factor); 1 for world-space ones.
    float ScaleFactor() const;
    // Sprite pixels per canvas unit (the root's CanvasScaler, 100 without one).
    float ReferencePixelsPerUnit() const;
    // Null when the object has a plain transform (then nothing below draws).
    RectTransform* GetRectTransform() const;

    // The nearest enabled canvas on the object of at or above it; none when there is none.
    static Ref<Canvas> Nearest(const Transform& at);

    // --- layout ---
    // Lays out every enabled canvas: places the screen-space roots, brings every rectangle in line with its
    // anchors and runs the layout groups and size fitters (widths first, then heights). Call it to read layout
    // results at once.
    static void ForceUpdateCanvases();
    // Lays out the root canvases that changed since their last layout, as the event system does every frame and
    // before its raycasts, and the renderer before it draws; a frame in which nothing changed does no layout work.
    // A root canvas changed when, below it: a rectangle or transform moved (setters, the plain Transform API);
    // objects were made, destroyed, moved, activated or deactivated, components added, removed, enabled or
    // disabled (anywhere: Transform::StructureVersion); a text, image, layout group or size fitter whose sizes
    // the last layout read has other values in the fields they come from; or its own placement (the screen, its
    // camera, its CanvasScaler) gives another size or pose.
    static void UpdateCanvases();
    // Marks the root canvas of the nearest canvas at or above at for the next layout (nothing without one).
    static void MarkLayoutDirty(const Transform& at);
    // Enabled canvases, in the order they were enabled. Valid until a canvas is enabled or disabled.
    static std::span<const Ref<Canvas>> EnabledCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasWalk;

    // Places a screen-space root: its size from the screen or camera and its scaler, its pose over the screen;
    // true when its size or pose changed.
    bool DriveRoot();
    // The first CanvasScaler on its object, looked up again only after the hierarchy's structure changed.
    CanvasScaler* Scaler() const;
    // A root: true when it has to be laid out (see UpdateCanvases); its placement is not looked at here.
    bool NeedsLayout() const;

    // --- layout state of a root canvas, kept by CanvasWalk ---
    bool layoutDirty_ = true;
    std::uint64_t structureSeen_ = ~std::uint64_t(0);  // Transform::StructureVersion at its last layout
    // The graphics whose sizes its last layout read, and its layout controllers: valid while the structure is
    // unchanged, as nothing is destroyed or disabled without changing it.
    std::vector<Graphic*> watchedGraphics_;
    std::vector<LayoutController*> watchedControllers_;
    mutable CanvasScaler* scaler_ = nullptr;
    mutable std::uint64_t scalerSeen_ = ~std::uint64_t(0);

    BOOST_DESCRIBE_CLASS(Canvas, (UIBehaviour), (renderMode, worldCamera, planeDistance, sortingOrder, overrideSorting),
                         (), ())
};

ENGINE_TYPE_NAME(Canvas, "Engine.Canvas")

}  // namespace engine
