#pragma once

#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiScreen.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

namespace engine::testing {

// A camera for headless tests: orthographic (half-height orthographicSize) or perspective (vertical fieldOfView),
// looking along its transform's z over pixelRect.
class TestCamera : public Behaviour, public UiCamera {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    Rect pixelRect{0, 0, float(UiScreen::kDefaultWidth), float(UiScreen::kDefaultHeight)};
    float depth = 0;

    Rect PixelRect() const override { return pixelRect; }
    float Depth() const override { return depth; }
    Vector3 ScreenToWorldPoint(Vector3 screen) const override {
        float nx = (screen.x - pixelRect.x) / pixelRect.width * 2 - 1;
        float ny = (screen.y - pixelRect.y) / pixelRect.height * 2 - 1;
        Vector2 half = HalfExtent(screen.z);
        Vector3 local{nx * half.x, ny * half.y, screen.z};
        return GetTransform().Position() + GetTransform().Rotation() * local;
    }
    Vector3 WorldToScreenPoint(Vector3 world) const override {
        Vector3 local = Quaternion::Inverse(GetTransform().Rotation()) * (world - GetTransform().Position());
        Vector2 half = HalfExtent(local.z);
        return {(local.x / half.x + 1) * 0.5f * pixelRect.width + pixelRect.x,
                (local.y / half.y + 1) * 0.5f * pixelRect.height + pixelRect.y, local.z};
    }

private:
    Vector2 HalfExtent(float distance) const {
        float aspect = pixelRect.width / pixelRect.height;
        float h = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * distance;
        return {h * aspect, h};
    }
};

// A headless engine with the game's screen (1334 x 750) and helpers that build UI trees in code.
class UiFixture : public EngineFixture {
protected:
    // A root canvas with a raycaster and a scaler of the game's settings (1334 x 750 matched to height).
    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                       Component* camera = nullptr) {
        Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>(name);
        Ref<CanvasScaler> scaler = object->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1334, 750};
        scaler->matchWidthOrHeight = 1;
        Ref<Canvas> canvas = object->AddComponent<Canvas>();
        canvas->renderMode = mode;
        canvas->sortingOrder = sortingOrder;
        if (camera != nullptr) canvas->worldCamera = Ref<Component>(*camera);
        object->AddComponent<GraphicRaycaster>();
        return *canvas;
    }

    // A UI object under parent, anchored and sized as given (anchors at the centre, 100 x 100 by default).
    RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 anchorMin = {0.5f, 0.5f},
                            Vector2 anchorMax = {0.5f, 0.5f}, Vector2 position = {}, Vector2 size = {100, 100}) {
        Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>(name, Ref<Transform>(parent));
        auto& rect = static_cast<RectTransform&>(object->GetTransform());
        rect.Place(anchorMin, anchorMax, position, size);
        return rect;
    }

    // An image on a new UI object.
    Image& MakeImage(const std::string& name, Transform& parent, Vector2 position = {}, Vector2 size = {100, 100}) {
        RectTransform& rect = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return *rect.Owner().AddComponent<Image>();
    }

    EventSystem& MakeEventSystem() { return *SceneObject::Create("EventSystem")->AddComponent<EventSystem>(); }

    static RectTransform& RectOf(Component& component) { return static_cast<RectTransform&>(component.GetTransform()); }

    UiScreen::Scope screen{UiScreen::kDefaultWidth, UiScreen::kDefaultHeight};
};

MATCHER_P2(IsWithin, expected, tolerance, "") {
    *result_listener << "off by " << (arg - expected).magnitude();
    return (arg - expected).magnitude() < tolerance;
}
// Within a thousandth of expected (functions, so that braced vectors deduce).
inline auto NearVec2(Vector2 expected) { return IsWithin(expected, 1e-3f); }
inline auto NearVec3(Vector3 expected) { return IsWithin(expected, 1e-3f); }
// Within a twentieth of a pixel: screen points computed through a camera far from the origin.
inline auto NearPixel(Vector2 expected) { return IsWithin(expected, 0.05f); }

}  // namespace engine::testing
