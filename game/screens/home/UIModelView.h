#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvane::UI {

// Where a model view's camera draws.
enum class ViewMode : std::int32_t {
    ViewPortMode = 0,      // into a rectangle of the screen
    RenderBufferMode = 1,  // into a render texture (shown by a raw image)
};

// A 3D model inside the 2D UI: the model stands in front of a camera of the view's own, far from the scene and
// from every other view (views stand 200 units apart under one root kept across loads), and the camera draws only
// the layer "Exhibition" into a render texture or a rectangle of the screen.
// - Lives from its construction to Free; setting the path shown already does nothing, so a screen may set it on
//   every refresh.
// - A path that loads no template leaves the view without a model (error in the log).
class UIModelView {
public:
    // The root of every view; made when missing.
    static engine::Ref<engine::Transform> ModelViewRoot();
    // Views made so far in the run: the next view's number.
    static std::int32_t InstanceCount() { return instanceCount_; }
    // Puts tran's object and every object below it (inactive too) on layer; nothing without a transform, or when
    // force is false and the object is already on it.
    static void ChangeLayer(const engine::Ref<engine::Transform>& tran, int layer, bool force);
    // The layer of the views.
    static int ExhibitionLayer();

    UIModelView(engine::Ref<engine::RawImage> ri, ViewMode viewMode, int rt_width, int rt_height);
    ~UIModelView() = default;
    UIModelView(const UIModelView&) = delete;
    UIModelView& operator=(const UIModelView&) = delete;

    // RenderBufferMode: a new render texture for the rectangle's aspect. ViewPortMode: the camera draws into the
    // rectangle, given in pixels from the top left of the screen.
    void SetScreenRect(engine::Rect screenRect);
    void SetCameraIsOrthographic(bool isOrthographic, float cameraSize, float fieldOfViewValue);

    // Shows the template at path modelDistance in front of the camera, lowered by half of modelHeight and turned
    // rotY degrees about the vertical; nothing when path is shown already.
    void SetModel(const std::string& path, float modelHeight, float modelDistance, float rotY);
    void SetModelHeight(float height);
    void SetModelRotate(float x, float y, float z) { SetModelRotate(engine::Vector3(x, y, z)); }
    void SetModelRotate(engine::Vector3 rot);

    const std::shared_ptr<engine::RenderTexture>& RenderTarget() const { return mRenderTarget; }
    engine::Ref<engine::SceneObject> Model() const { return mModelObj; }
    engine::Ref<engine::Camera> ViewCamera() const { return mViewCamera; }
    engine::Ref<engine::SceneObject> CameraObject() const { return mCameraObject; }
    std::int32_t InstanceId() const { return mCurrInstaceID; }
    const std::string& ModelPath() const { return mModelPath; }
    ViewMode Mode() const { return mViewMode; }

    void Show();
    void Hide();
    // Removes the model, the camera and the texture; the view is then empty for good.
    void Free();

private:
    void CleanModel();

    static inline engine::Ref<engine::Transform> mModelViewRoot;
    static inline std::int32_t instanceCount_ = 0;

    engine::Ref<engine::RawImage> mRawImage;
    std::int32_t mCurrInstaceID = 0;
    ViewMode mViewMode = ViewMode::RenderBufferMode;
    std::shared_ptr<engine::RenderTexture> mRenderTarget;
    engine::Ref<engine::SceneObject> mCameraObject;
    engine::Ref<engine::Camera> mViewCamera;
    engine::Ref<engine::SceneObject> mModelObj;
    std::string mModelPath;
    engine::Rect mViewRect;
    float mModelDistance = 0;
    float mModelHeight = 0;
    int mRTWidth = 1024;
    int mRTHeight = 1024;
    float mModelDefaultRotY = 180;
};

}  // namespace Orvane::UI
