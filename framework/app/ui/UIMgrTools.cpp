/*
 * Builds the UI's scaffolding in code: rect-transformed objects, masks, touch blocks, the UI
 * camera, canvases and the event system. The child builders go through AddEmptyChild, which checks
 * the parent before it makes anything, and then lay out the new rect with one of the anchor
 * setters. Masks and input blocks put an image, and a button where taps matter, on such objects.
 * No state is kept between calls; SortToZOrder works on children that already exist.
 */
#include "framework/app/ui/UIMgrTools.h"

#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;

namespace {

// An object with a plain transform fails the cast and ends in Usage, so callers may use the
// returned reference without a check.
RectTransform& RectOf(SceneObject& go) {
    auto* rt = dynamic_cast<RectTransform*>(&go.GetTransform());
    if (rt == nullptr) throw engine::Usage(fmt::format("UIMgr.Tools: [{}] has no rect transform", go.Name()));
    return *rt;
}

// CreateWith gives the object its RectTransform from the start, which RectOf then relies on.
// Without a parent the object is simply left unparented.
Ref<RectTransform> NewUiObject(std::string name, const Ref<Transform>& parent, bool keepWorld) {
    Ref<SceneObject> go = SceneObject::CreateWith<RectTransform>(std::move(name));
    if (parent) go->GetTransform().SetParent(parent, keepWorld);
    return Ref<RectTransform>(RectOf(*go));
}

void Require(const Ref<Transform>& t, const char* what) {
    if (!t) throw engine::MissingObject(fmt::format("UIMgr.Tools.{}: the parent is none or destroyed", what));
}

}  // namespace

Ref<RectTransform> UIMgr::Tools::AddEmptyChild(std::string name, const Ref<Transform>& root) {
    // Checked before the object is created, so a bad parent leaves no stray object behind.
    Require(root, "AddEmptyChild");
    return NewUiObject(std::move(name), root, false);
}

Ref<RectTransform> UIMgr::Tools::AddEmptyFullChild(std::string name, const Ref<Transform>& root) {
    Ref<RectTransform> rt = AddEmptyChild(std::move(name), root);
    SetFullAnchors(*rt);
    return rt;
}

Ref<RectTransform> UIMgr::Tools::AddEmptyTopChild(std::string name, const Ref<Transform>& root, float height) {
    Ref<RectTransform> rt = AddEmptyChild(std::move(name), root);
    SetTopAnchors(*rt, height);
    return rt;
}

// With the anchors on opposite corners of the parent and no offsets, the rect equals the parent's
// and follows its size.
void UIMgr::Tools::SetFullAnchors(RectTransform& rt) {
    rt.AnchorMin({0, 0});
    rt.AnchorMax({1, 1});
    rt.OffsetMin({0, 0});
    rt.OffsetMax({0, 0});
}

void UIMgr::Tools::SetTopAnchors(RectTransform& rt, float height) {
    rt.AnchorMin({0, 1});
    rt.AnchorMax({1, 1});
    rt.OffsetMin({0, 0});
    rt.OffsetMax({0, 0});
    // Both anchors sit at y 1, so the height comes from SizeDelta alone, and the pivot on the top
    // edge makes the strip hang downwards. Height 80 in a parent 1334 high covers 1254 to 1334
    // from the bottom, at full width.
    rt.Pivot({0.5f, 1});
    rt.SizeDelta({0, height});
}

void UIMgr::Tools::SetParent(Transform& tsf, const Ref<Transform>& root) {
    tsf.SetParent(root, true);
    // Only scale and position are reset; the local rotation stays as the re-parenting left it.
    tsf.LocalScale({1, 1, 1});
    tsf.LocalPosition({0, 0, 0});
}

Ref<engine::Text> UIMgr::Tools::AddCenterImgText(Transform& tsf, int fontSize, engine::Color color, std::string msg) {
    Ref<engine::Image> image = tsf.Owner().AddComponent<engine::Image>();
    // The text is still built when no image could be added.
    if (image) image->color = color;
    Ref<RectTransform> child = AddEmptyFullChild("Txt", Ref<Transform>(tsf));
    Ref<engine::Text> text = child->Owner().AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // Overflow both ways lets a long msg run past the rect instead of being wrapped or cut off.
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    text->font = "";  // the default font, which has the device's Chinese glyphs
    text->text = std::move(msg);
    return text;
}

void UIMgr::Tools::AddButton(SceneObject& go, OnTap onTap) {
    Ref<engine::Button> button = go.AddComponent<engine::Button>();
    if (!button) return;
    button->transition = engine::Transition::None;
    // An empty onTap is not subscribed; AddInputBlock relies on this to get a button that does
    // nothing.
    if (onTap) button->onClick += std::move(onTap);
}

void UIMgr::Tools::AddInputBlock(SceneObject& go) {
    Ref<engine::Image> image = go.AddComponent<engine::Image>();
    if (image) image->color = engine::Color(0, 0, 0, 0);
    AddButton(go, {});
    RectTransform& rt = RectOf(go);
    // The size is read once, so the sign does not follow a later resize.
    engine::Vector2 size = rt.Rect().size();
    Ref<RectTransform> sign = AddEmptyChild("Sign", Ref<Transform>(rt));
    sign->LocalScale({1, 1, 1});
    sign->SizeDelta({10, 10});
    // The offset is half the size to the left and up: a 750 by 1334 block puts the sign at (-375,
    // 667).
    sign->AnchoredPosition({-size.x / 2, size.y / 2});
    Ref<engine::Image> mark = sign->Owner().AddComponent<engine::Image>();
    if (mark) mark->color = engine::Color(0, 1, 1, 1);
}

Ref<engine::Image> UIMgr::Tools::CreateMask(Transform& root, engine::Color color) {
    Ref<RectTransform> rt = AddEmptyFullChild("Mask", Ref<Transform>(root));
    // As first sibling the mask lies behind the root's other children, so it neither covers them
    // nor takes their touches.
    rt->SetAsFirstSibling();
    Ref<engine::Image> image = rt->Owner().AddComponent<engine::Image>();
    if (image) image->color = color;
    return image;
}

Ref<engine::Image> UIMgr::Tools::CreateMask(Transform& root) { return CreateMask(root, engine::Color(0, 0, 0, 0.25f)); }

Ref<engine::Image> UIMgr::Tools::CreateMask(Transform& root, engine::Color color, OnTap onTap) {
    Ref<engine::Image> image = CreateMask(root, color);
    // Without an image there is no button either, and the caller gets none back.
    if (image) AddButton(image->Owner(), std::move(onTap));
    return image;
}

Ref<engine::Image> UIMgr::Tools::CreateMask(Transform& root, OnTap onTap) {
    return CreateMask(root, engine::Color(0, 0, 0, 0.25f), std::move(onTap));
}

Ref<engine::Camera> UIMgr::Tools::CreateUICamera(int layer) {
    Ref<SceneObject> go = SceneObject::Create("UICamera");
    go->Layer(layer);
    Ref<engine::Camera> camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->depth = kUICameraDepth;
    // One bit per layer, so layer 5 gives 32. The shift is done unsigned so that layer 31 can use
    // the top bit; layer must lie within 0 to 31.
    camera->cullingMask = static_cast<std::int32_t>(1u << static_cast<unsigned>(layer));
    return camera;
}

Ref<engine::Canvas> UIMgr::Tools::CreateCanvas(const Ref<Transform>& root, int width, int height,
                                               const Ref<engine::Camera>& camera) {
    // The camera handle alone picks the mode: none gives an overlay canvas named, for example,
    // "Canvas2D_750x1334".
    std::string name = fmt::format("Canvas{}_{}x{}", camera ? "3D" : "2D", width, height);
    Ref<SceneObject> go = SceneObject::CreateWith<RectTransform>(std::move(name));
    Ref<engine::Canvas> canvas = go->AddComponent<engine::Canvas>();
    if (camera) {
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = Ref<engine::Component>(camera);
    } else {
        canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    }
    Ref<engine::CanvasScaler> scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {static_cast<float>(width), static_cast<float>(height)};
    // Zero means that only the width sets the scale: a screen 1500 wide with a reference width of
    // 750 scales by 2, whatever its height.
    scaler->matchWidthOrHeight = 0;
    go->AddComponent<engine::GraphicRaycaster>()->ignoreReversedGraphics = true;
    if (root) go->GetTransform().SetParent(root, false);
    return canvas;
}

Ref<engine::Canvas> UIMgr::Tools::CreateCanvas_Overlay(const Ref<Transform>& root, int width, int height) {
    return CreateCanvas(root, width, height, {});
}

Ref<engine::Canvas> UIMgr::Tools::CreateCanvas_Camera(const Ref<Transform>& root, int width, int height,
                                                      const Ref<engine::Camera>& camera, float deep) {
    Ref<engine::Canvas> canvas = CreateCanvas(root, width, height, camera);
    canvas->planeDistance = deep;
    return canvas;
}

Ref<engine::EventSystem> UIMgr::Tools::CreateEventSystem(const Ref<Transform>& root) {
    Ref<SceneObject> go = SceneObject::Create("EventSystem");
    if (root) go->GetTransform().SetParent(root, true);
    return go->AddComponent<engine::EventSystem>();
}

void UIMgr::Tools::SortToZOrder(std::span<const Ref<Transform>> roots, float unit) {
    // k runs on across the roots and is not reset for each one, so depths stay distinct over the
    // whole UI. With A and B under the first root, C under the second and unit 10, C gets 0, B 10
    // and A 20.
    int k = 0;
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) {
        if (!*r) continue;
        const Transform& root = **r;
        for (std::size_t i = root.ChildCount(); i-- > 0;) {
            Ref<Transform> child = root.Child(i);
            // An inactive child uses up no step and keeps its old z, so the depths have to be
            // assigned again once it is shown.
            if (!child->Owner().ActiveSelf()) continue;
            engine::Vector3 p = child->LocalPosition();
            child->LocalPosition({p.x, p.y, static_cast<float>(k) * unit});
            ++k;
        }
    }
}
