/*
 * Shows one model through a camera of its own, either in a render texture for a raw image or
 * straight in a rectangle of the screen. The constructor makes the camera, SetScreenRect gives it
 * its target, and SetModel hangs the loaded model under it. The cameras share one root that
 * outlives scene loads, stand apart along x and draw only the exhibition layer. Hide and Show keep
 * camera and model for later use, while after Free there is no camera left and SetModel loads
 * nothing.
 */
#include "game/screens/home/UIModelView.h"

#include "framework/core/res/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

#include <utility>

namespace Orvane::UI {

namespace {

constexpr const char* kLayer = "Exhibition";
constexpr float kViewSpacing = 200;  // views never see each other's models
constexpr float kModelScale = 1.5f;
constexpr int kDepthBits = 16;

void ChangeLayerBelow(engine::Transform& tran, int layer) {
    if (tran.Owner().Layer() != layer) tran.Owner().Layer(layer);
    for (std::size_t i = 0; i < tran.ChildCount(); ++i) ChangeLayerBelow(*tran.Child(i), layer);
}

}  // namespace

int UIModelView::ExhibitionLayer() { return engine::SceneObject::NameToLayer(kLayer); }

engine::Ref<engine::Transform> UIModelView::ModelViewRoot() {
    if (mModelViewRoot) return mModelViewRoot;
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("ModelViewRoot");
    engine::Engine::Current().Scenes().KeepAcrossLoads(root);
    root->Layer(ExhibitionLayer());
    engine::Transform& t = root->GetTransform();
    t.LocalRotation(engine::Quaternion::identity);
    t.LocalScale(engine::Vector3(1, 1, 1));
    mModelViewRoot = engine::Ref<engine::Transform>(t);
    return mModelViewRoot;
}

void UIModelView::ChangeLayer(const engine::Ref<engine::Transform>& tran, int layer, bool force) {
    if (!tran) return;
    // Looks at the top object only, so children on another layer go unnoticed unless force is set.
    if (!force && tran->Owner().Layer() == layer) return;
    ChangeLayerBelow(*tran, layer);
}

UIModelView::UIModelView(engine::Ref<engine::RawImage> ri, ViewMode viewMode, int rt_width, int rt_height)
    : mRawImage(std::move(ri)) {
    mCameraObject = engine::SceneObject::Create("ModelViewCamera");
    // SetScreenRect, called below, reads this number, the mode and the sizes, so they are set
    // first. The number places the camera: number 2 stands at x = 400.
    mCurrInstaceID = instanceCount_++;
    mViewMode = viewMode;
    mRTWidth = rt_width;
    mRTHeight = rt_height;
    SetScreenRect(mRawImage ? mRawImage->uvRect : engine::Rect(0, 0, 1, 1));
    SetCameraIsOrthographic(false, 5, 30);
    if (mRawImage) mRawImage->texture = mRenderTarget;
}

void UIModelView::SetScreenRect(engine::Rect screenRect) {
    if (!mCameraObject) return;  // freed
    if (!mViewCamera) mViewCamera = mCameraObject->AddComponent<engine::Camera>();
    mViewCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    mViewCamera->backgroundColor = engine::Color(0, 0, 0, 0);
    mViewCamera->cullingMask = 1 << ExhibitionLayer();

    engine::Transform& t = mCameraObject->GetTransform();
    t.SetParent(ModelViewRoot(), false);
    t.LocalRotation(engine::Quaternion::identity);
    t.LocalScale(engine::Vector3(1, 1, 1));
    t.LocalPosition(engine::Vector3(kViewSpacing * static_cast<float>(mCurrInstaceID), 0, 0));
    mCameraObject->Layer(ExhibitionLayer());

    if (mViewMode == ViewMode::RenderBufferMode) {
        // NOTE: a later call makes a new texture; a raw image showing the old one keeps it until shown again.
        mRenderTarget = std::make_shared<engine::RenderTexture>(mRTWidth, mRTHeight, kDepthBits);
        // A rectangle without area is passed over, as it would divide by zero or give an aspect of
        // 0.
        if (screenRect.width > 0 && screenRect.height > 0) mViewCamera->Aspect(screenRect.width / screenRect.height);
        mViewCamera->TargetTexture(mRenderTarget);
    } else {
        // The texture is dropped first, so that the height read next is not that of a texture.
        // screenRect counts y from the top and PixelRect from the bottom: with a target height of
        // 1080, y = 100 and a rectangle height of 300, the new y is 680.
        mViewCamera->TargetTexture(nullptr);
        const auto screenHeight = static_cast<float>(mViewCamera->TargetHeight());
        mViewCamera->PixelRect(engine::Rect(screenRect.x, screenHeight - screenRect.y - screenRect.height,
                                            screenRect.width, screenRect.height));
    }
    mViewRect = screenRect;
}

void UIModelView::SetCameraIsOrthographic(bool isOrthographic, float cameraSize, float fieldOfViewValue) {
    if (!mViewCamera) return;
    mViewCamera->orthographic = isOrthographic;
    if (isOrthographic) {
        mViewCamera->orthographicSize = cameraSize;
    } else {
        mViewCamera->fieldOfView = fieldOfViewValue;
    }
}

void UIModelView::CleanModel() {
    if (mModelObj) engine::Destroy(mModelObj);
    mModelObj = {};
    mModelPath.clear();
}

void UIModelView::SetModel(const std::string& path, float modelHeight, float modelDistance, float rotY) {
    // The model already shown stays as it is: the height, distance and rotation of this call are
    // not applied. Change those through SetModelHeight and SetModelRotate.
    if (mModelObj && !mModelPath.empty() && mModelPath == path) return;
    CleanModel();
    if (!mCameraObject) return;  // freed
    mModelPath = path;
    mModelDistance = modelDistance;
    mModelHeight = modelHeight;
    mModelDefaultRotY = rotY;
    engine::Ref<engine::SceneObject> model = MgrBase::ResMgr::LoadInstan(path);
    if (!model) {
        engine::Log::Error("model view: [{}] loads no model", path);
        mModelPath.clear();
        return;
    }
    mModelObj = model;
    engine::Transform& t = model->GetTransform();
    t.SetParent(engine::Ref<engine::Transform>(mCameraObject->GetTransform()), true);
    t.LocalRotation(engine::Quaternion::identity);
    t.LocalScale(engine::Vector3(kModelScale, kModelScale, kModelScale));
    // Forced, because the model's top object may already be on the layer while its children are
    // not.
    ChangeLayer(engine::Ref<engine::Transform>(t), ExhibitionLayer(), true);
    // Reads mModelObj and mModelDistance, so both have to be stored before this call.
    SetModelHeight(modelHeight);
    t.LocalRotation(engine::Quaternion::Euler(engine::Vector3(0, rotY, 0)));
}

void UIModelView::SetModelHeight(float height) {
    mModelHeight = height;
    if (!mModelObj) return;
    engine::Transform& t = mModelObj->GetTransform();
    // Lowers the model by half its height: a height of 3 gives y = -1.5, which centres a model
    // with its origin at its feet on the camera's axis.
    t.LocalPosition(engine::Vector3(t.Position().x, -height / 2, mModelDistance));
}

void UIModelView::SetModelRotate(engine::Vector3 rot) {
    if (mModelObj) mModelObj->GetTransform().LocalRotation(engine::Quaternion::Euler(rot));
}

void UIModelView::Show() {
    if (mViewCamera) mViewCamera->Enabled(true);
    if (mModelObj) mModelObj->SetActive(true);
}

void UIModelView::Hide() {
    if (mViewCamera) mViewCamera->Enabled(false);
    if (mModelObj) mModelObj->SetActive(false);
}

void UIModelView::Free() {
    CleanModel();
    // The camera lets go of the texture before the view releases it below.
    if (mViewCamera) mViewCamera->TargetTexture(nullptr);
    if (mCameraObject) {
        // Destroyed at the end of the frame: switched off now, so that it draws no more.
        mCameraObject->SetActive(false);
        engine::Destroy(mCameraObject);
    }
    mCameraObject = {};
    mViewCamera = {};
    if (mRenderTarget) {
        // Cleared only while it still shows this view's texture, so a picture set by other code
        // stays.
        if (mRawImage && mRawImage->texture == mRenderTarget) mRawImage->texture = nullptr;
        mRenderTarget.reset();
    }
}

}  // namespace Orvane::UI
