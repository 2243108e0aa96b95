#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/UiCamera.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class RenderTexture;

// What a camera does to its target before drawing.
enum class CameraClearFlags : std::uint8_t {
    Skybox = 1,      // no sky is drawn: the same as SolidColor
    SolidColor = 2,  // colour and depth to backgroundColor and far
    Depth = 3,       // depth only: draws over what cameras before it drew (UI cameras)
    Nothing = 4,
};
BOOST_DESCRIBE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

// A view of the scene drawn into the screen (or into a render texture), through a perspective or an orthographic
// projection from its object's position along its forward (z) axis.
// - Each frame every enabled camera active in the hierarchy draws, cameras with a target texture first, then by
//   depth (lower first), ties in hierarchy order. It draws the renderers on the layers of its culling mask, then
//   the canvases that name it as their camera.
// - Screen points are in pixels from the bottom left of the target; viewport points 0..1 over the camera's rect;
//   a point's z is its distance in front of the camera, in world units.
class Camera final : public Behaviour, public UiCamera {
public:
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    std::int32_t cullingMask = -1;  // bit n set: draws layer n
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the height of the view, in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // the viewport, as fractions of the target
    float depth = 0.0f;

    // --- target ---
    // None: the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
    void TargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }
    // Size of the target in pixels: the texture's, else the screen's.
    int TargetWidth() const;
    int TargetHeight() const;

    // --- viewport ---
    // rect in pixels of the target.
    Rect PixelRect() const override;
    // Sets rect from pixels of the target.
    void PixelRect(Rect pixels);
    int PixelWidth() const;
    int PixelHeight() const;
    // Width over height of the viewport, unless set; never 0 (a viewport of no height counts as 1 pixel high).
    float Aspect() const;
    // InvalidArgument unless positive and finite.
    void Aspect(float widthOverHeight);
    void ResetAspect() { aspect_.reset(); }

    // --- matrices ---
    // World to view space: the inverse of the camera's position and rotation (its scale is ignored).
    Matrix4x4 WorldToCameraMatrix() const;
    // View to OpenGL clip space. InvalidArgument when the fields make a degenerate view (near == far, ...).
    Matrix4x4 ProjectionMatrix() const;

    // --- points ---
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    Vector3 ScreenToWorldPoint(Vector3 screen) const override;
    // depth, for the UI's raycasts.
    float Depth() const override { return depth; }
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // --- finding ---
    // The enabled camera on the object named "Main Camera", first in hierarchy order; none when there is none.
    static Ref<Camera> Main();
    // Every enabled camera active in the hierarchy, in drawing order (see above); out is cleared first.
    static void AllCameras(std::vector<Ref<Camera>>& out);

    BOOST_DESCRIBE_CLASS(Camera, (Behaviour),
                         (clearFlags, backgroundColor, cullingMask, orthographic, orthographicSize, fieldOfView,
                          nearClipPlane, farClipPlane, rect, depth),
                         (), ())

private:
    std::shared_ptr<RenderTexture> targetTexture_;
    std::optional<float> aspect_;
};

ENGINE_TYPE_NAME(Camera, "Engine.Camera")

}  // namespace engine
