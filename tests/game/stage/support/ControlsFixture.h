/*
 * Builds the touch controls on a canvas in code, so that tests can tap them through the event
 * system as a player would. The constructor makes the canvas and the event system; MakeControls
 * then creates the controls and links them to the fields of one InputCollect. The small builders
 * stack up: Rect places an object, Image and Text add a graphic to it, and the button helpers add
 * behaviour to the image's object.
 */
#pragma once

#include "tests/game/stage/support/StageFixture.h"
#include "game/stage/hud/CDTimerItem_Img.h"
#include "game/stage/hud/DragableBtn.h"
#include "game/stage/hud/InputCollect.h"
#include "game/stage/hud/ItemCardBtn.h"
#include "game/stage/hud/JoystickArea.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

#include <string>

namespace Orvane::PlayStage::testing {

// A stage fixture with the HUD's touch controls built in code on an overlay canvas at 1334 x 750, placed as the
// stage HUD places them, each object named after its control-set field ("ItemCards/itemCard" is the card-button
// template), and an event system to tap them by name.
class ControlsFixture : public StageFixture {
protected:
    ControlsFixture() {
        Ref<engine::SceneObject> hud = engine::SceneObject::CreateWith<engine::RectTransform>("HUD");
        Ref<engine::CanvasScaler> scaler = hud->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        // The positions and sizes passed to the builders for objects on the canvas are in this
        // 1334 x 750 space.
        scaler->referenceResolution = {1334, 750};
        scaler->matchWidthOrHeight = 1;
        hud->AddComponent<engine::Canvas>();
        hud->AddComponent<engine::GraphicRaycaster>();
        canvas = Ref<engine::Transform>(hud->GetTransform());
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // Creates a named child of parent and returns its transform, which the scene object owns. For
    // example, fireBtn at {1072, 92} with size {136, 136} covers x 1004 to 1140 and y 24 to 160 of
    // the canvas. The name matters, since Tap finds objects by it.
    engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                                engine::Vector2 size) {
        Ref<engine::SceneObject> go =
            engine::SceneObject::CreateWith<engine::RectTransform>(name, Ref<engine::Transform>(parent));
        auto& rect = static_cast<engine::RectTransform&>(go->GetTransform());
        rect.Place({0, 0}, {0, 0}, position, size);  // centre, from the bottom-left corner
        return rect;
    }
    Ref<engine::Image> Image(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                             engine::Vector2 size) {
        return Rect(name, parent, position, size).Owner().AddComponent<engine::Image>();
    }
    Ref<engine::Text> Text(const std::string& name, engine::Transform& parent) {
        // Every text gets the same place and size; tests need it for its content, not its layout.
        return Rect(name, parent, {0, 0}, {40, 20}).Owner().AddComponent<engine::Text>();
    }
    Ref<CDTimerItem_Img> Display(engine::Transform& parent) {
        Ref<engine::Image> fill = Image("cdTimer", parent, {0, 0}, {10, 10});
        // The display lies on top of a button, so it must not catch the taps meant for that
        // button.
        fill->raycastTarget = false;
        Ref<CDTimerItem_Img> display = fill->Owner().AddComponent<CDTimerItem_Img>();
        display->pcsImg = fill;
        return display;
    }
    Ref<engine::Button> PlainButton(const std::string& name, engine::Vector2 at, engine::Vector2 size) {
        Ref<engine::Image> image = Image(name, *canvas, at, size);
        return image->Owner().AddComponent<engine::Button>();
    }
    Ref<DragableBtn> ActionButton(const std::string& name, engine::Vector2 at, engine::Vector2 size) {
        Ref<engine::Image> image = Image(name, *canvas, at, size);
        Ref<engine::SceneObject> go(image->Owner());
        // Inactive until btn, cdTimer and cd are set, so that DragableBtn wakes with its parts in
        // place.
        go->SetActive(false);
        Ref<DragableBtn> btn = go->AddComponent<DragableBtn>();
        btn->btn = go->AddComponent<engine::Button>();
        btn->cdTimer = Display(go->GetTransform());
        btn->cd = 0;  // the HUD's buttons have no cooldown of their own
        go->SetActive(true);
        return btn;
    }
    // The card-button template: icon, mask, name, cost and cooldown display, inside the "ItemCards" row.
    Ref<ItemCardBtn> CardTemplate() {
        // The row covers x 626 to 990 and y 16 to 146 of the canvas. The template's centre {41,
        // 65} is measured from the row's corner, so the card fills the first 82 units, x 626 to
        // 708.
        engine::RectTransform& row = Rect("ItemCards", *canvas, {808, 81}, {364, 130});
        Ref<engine::Image> image = Image("itemCard", row, {41, 65}, {82, 130});
        Ref<engine::SceneObject> go(image->Owner());
        Ref<ItemCardBtn> btn = go->AddComponent<ItemCardBtn>();
        btn->iconImg = Image("icon", go->GetTransform(), {41, 75}, {72, 72});
        btn->iconImg->raycastTarget = false;
        btn->useMask = Image("useMask", go->GetTransform(), {41, 65}, {82, 130});
        // The mask is as large as the card, so as a raycast target it would take every tap on it.
        btn->useMask->raycastTarget = false;
        btn->nameTxt = Text("name", go->GetTransform());
        btn->costTxt = Text("cost", go->GetTransform());
        btn->cdTimer = Display(go->GetTransform());
        return btn;
    }
    // The whole control set, placed as the stage HUD places it.
    Ref<InputCollect> MakeControls() {
        // The controls are placed on the canvas, not under this object; the fields set below link
        // them to it.
        Ref<engine::SceneObject> root = engine::SceneObject::CreateWith<engine::RectTransform>("InputCollect", canvas);
        Ref<InputCollect> ic = root->AddComponent<InputCollect>();
        Ref<engine::Image> area = Image("JoystickArea", *canvas, {310, 280}, {620, 560});
        // Invisible, but unlike the icons and masks it keeps its raycastTarget setting, since this
        // image is the touch area: x 0 to 620, y 0 to 560.
        area->color = engine::Color(1, 1, 1, 0);
        ic->joystickA = area->Owner().AddComponent<JoystickArea>();
        // The area starts at the canvas corner, so {200, 190} is also the canvas position. The joy
        // at {120, 120} sits in the middle of the 240-wide bg.
        ic->joystickA->bg = Image("bg", area->GetTransform(), {200, 190}, {240, 240});
        ic->joystickA->joy = Image("joy", ic->joystickA->bg->GetTransform(), {120, 120}, {100, 100});
        ic->fireBtn = ActionButton("fireBtn", {1072, 92}, {136, 136});
        ic->jumpBtn = ActionButton("jumpBtn", {1234, 110}, {160, 160});
        ic->loadBtn = ActionButton("loadBtn", {1250, 280}, {110, 110});
        ic->driveBtn = ActionButton("driveBtn", {1245, 410}, {100, 100});
        // Has the place and size of jumpBtn, as trapBtn has those of loadBtn, so which control a
        // touch there reaches depends on which of the pair is shown.
        ic->releaseBtn = PlainButton("releaseBtn", {1234, 110}, {160, 160});
        ic->trapBtn = PlainButton("trapBtn", {1250, 280}, {110, 110});
        ic->trapCountTxt = Text("trapCountTxt", *canvas);
        ic->dressBtn = PlainButton("dressBtn", {1110, 250}, {110, 110});
        ic->dressIcon = Image("dressIcon", ic->dressBtn->GetTransform(), {55, 55}, {80, 80});
        // The icon covers the middle of dressBtn, where Tap aims, so it has to let the touch
        // through.
        ic->dressIcon->raycastTarget = false;
        ic->itemCard = CardTemplate();
        return ic;
    }
    // Taps the centre of the named active object.
    void Tap(const std::string& name) { engine::EventSystem::Current()->TapObject(name); }
    // Looks at the whole parent chain, so a control under a hidden parent counts as hidden.
    static bool Shown(const engine::Component& c) { return c.Owner().ActiveInHierarchy(); }

    // A member, so the default screen size is set before the constructor body builds the canvas
    // and holds while the fixture lives.
    engine::UiScreen::Scope screen{engine::UiScreen::kDefaultWidth, engine::UiScreen::kDefaultHeight};
    Ref<engine::Transform> canvas;
};

}  // namespace Orvane::PlayStage::testing
