#pragma once

#include "framework/app/ui/UIMgr.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"

#include <span>
#include <string>

// Static operations that build UI objects in code, for the manager, the screen bases, developer tools and the game.
// Every new object gets a RectTransform; handles are none-checked (MissingObject for a none or destroyed input).
class UIMgr::Tools {
public:
    using OnTap = engine::Delegate<void()>;

    static engine::Ref<engine::RectTransform> AddEmptyChild(std::string name,
                                                            const engine::Ref<engine::Transform>& root);
    static engine::Ref<engine::RectTransform> AddEmptyFullChild(std::string name,
                                                                const engine::Ref<engine::Transform>& root);
    static engine::Ref<engine::RectTransform> AddEmptyTopChild(std::string name,
                                                               const engine::Ref<engine::Transform>& root,
                                                               float height);
    static void SetFullAnchors(engine::RectTransform& rt);
    static void SetTopAnchors(engine::RectTransform& rt, float height);
    // Keeps the world placement while re-parenting, then scale one and local position zero.
    static void SetParent(engine::Transform& tsf, const engine::Ref<engine::Transform>& root);
    // An image of color on tsf's object and a full-size centred child "Txt" showing msg; returns the text.
    static engine::Ref<engine::Text> AddCenterImgText(engine::Transform& tsf, int fontSize, engine::Color color,
                                                      std::string msg);
    // A button without visual transition whose click calls onTap.
    static void AddButton(engine::SceneObject& go, OnTap onTap);
    // A transparent image and a button that together take every touch, and a cyan "Sign" at the top-left corner.
    static void AddInputBlock(engine::SceneObject& go);
    // A full-size first child "Mask" of root with an image of color (black at 0.25 by default); returns the image.
    static engine::Ref<engine::Image> CreateMask(engine::Transform& root, engine::Color color);
    static engine::Ref<engine::Image> CreateMask(engine::Transform& root);
    static engine::Ref<engine::Image> CreateMask(engine::Transform& root, engine::Color color, OnTap onTap);
    static engine::Ref<engine::Image> CreateMask(engine::Transform& root, OnTap onTap);
    // "UICamera": orthographic, clears depth only, draws only layer and sits on it; drawn after the cameras of
    // the scenes (depth kUICameraDepth), so that the screens lie over a scene's own UI.
    static constexpr float kUICameraDepth = 100;
    static engine::Ref<engine::Camera> CreateUICamera(int layer);
    // "Canvas" + ("3D" | "2D") + "_" + width + "x" + height under root (local placement kept), scaled with the
    // screen to the reference resolution (matching the width), with a raycaster that ignores reversed graphics.
    static engine::Ref<engine::Canvas> CreateCanvas(const engine::Ref<engine::Transform>& root, int width, int height,
                                                    const engine::Ref<engine::Camera>& camera);
    static engine::Ref<engine::Canvas> CreateCanvas_Overlay(const engine::Ref<engine::Transform>& root, int width,
                                                            int height);
    static engine::Ref<engine::Canvas> CreateCanvas_Camera(const engine::Ref<engine::Transform>& root, int width,
                                                           int height, const engine::Ref<engine::Camera>& camera,
                                                           float deep);
    // "EventSystem" under root (world placement kept) with the toolkit's event system.
    static engine::Ref<engine::EventSystem> CreateEventSystem(const engine::Ref<engine::Transform>& root);
    // Walks the roots from the last to the first and their children from the last sibling to the first; every
    // child whose own flag is active gets local z k * unit, k counting from 0.
    static void SortToZOrder(std::span<const engine::Ref<engine::Transform>> roots, float unit);
};
