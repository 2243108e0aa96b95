/*
 * Turns a press, drag and release on a touch area into a direction vector, and moves the ring,
 * knob and arrow to match. Start defers SetUp by one time-out; SetUp measures the ring and sets
 * setUp_, which OnPointerDown tests. A taken press sets pressed_, which OnDrag and OnPointerUp
 * need, so a gesture begun too early stays ignored to its end. The visuals are updated before each
 * event is raised.
 */
#include "game/stage/hud/JoystickArea.h"

#include "framework/core/timer/Timer.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiCamera.h"

#include <cmath>

namespace Orvane::PlayStage {

void JoystickArea::Start() {
    // The ring's size is known only once the canvas has been laid out, a frame later.
    const engine::Ref<JoystickArea> self(*this);
    setUpTimer_ = Timer::SetTimeOut(
        [self] {
            if (!self) return;
            // The timer has fired, so its id is dropped and OnDestroy has no stale one to clear.
            self->setUpTimer_ = -1;
            self->SetUp();
        },
        0);
}

void JoystickArea::OnDestroy() {
    Timer::ClearTimeOut(setUpTimer_);
    setUpTimer_ = -1;
}

const engine::UiCamera* JoystickArea::Camera() const {
    return uiCarema ? dynamic_cast<const engine::UiCamera*>(&*uiCarema) : nullptr;
}

bool JoystickArea::SetUp() {
    // Cleared first, so a measurement that fails on a repeated call leaves new presses ignored.
    setUp_ = false;
    selfRT = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform&>(GetTransform()));
    if (!bg) {
        engine::Log::Error("[JoystickArea] [{}] has no ring, ignoring input", Owner().Name());
        return false;
    }
    auto& ring = static_cast<engine::RectTransform&>(bg->GetTransform());
    startPos = ring.Position();
    r = 0.5f * ring.Rect().width;
    const engine::UiCamera* camera = Camera();
    engine::Vector3 a, b;
    // Two screen points r pixels apart are mapped onto the area's plane; a miss counts as distance
    // 0 and is refused below. With r 60 and a mapped distance of 0.5, scr2Wor becomes 120.
    const bool hit = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*selfRT, {0, 0}, camera, a) &&
                     engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*selfRT, {r, 0}, camera, b);
    const float distance = hit ? (b - a).magnitude() : 0.0f;
    // Written as negated comparisons so that NaN fails too.
    if (!(r > 0) || !(distance > 0) || !std::isfinite(r / distance)) {
        engine::Log::Error("[JoystickArea] [{}] ring radius [{}] spans no distance, ignoring input", Owner().Name(), r);
        return false;
    }
    scr2Wor = r / distance;
    setUp_ = true;
    return true;
}

void JoystickArea::SetColor(const engine::Color& color) {
    if (bg) bg->color = color;
    if (joy) joy->color = color;
}

void JoystickArea::OnPointerDown(engine::PointerEventData& eventData) {
    if (!setUp_) return;
    pressed_ = true;
    engine::Vector3 under;
    if (bg &&
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*selfRT, eventData.position, Camera(), under))
        bg->GetTransform().Position(under);
    SetColor(engine::Color::white);
    if (dir) dir->Owner().SetActive(true);
    onMoveStart.Raise();
}

void JoystickArea::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // no dead zone: the first pixel of movement counts
}

void JoystickArea::OnDrag(engine::PointerEventData& eventData) {
    if (!pressed_) return;
    const engine::Vector2 d = eventData.position - eventData.pressPosition;
    const float m = d.magnitude();
    // Below r the length is m / r, so 30 pixels with r 60 give 0.5, while 90 pixels are held to 1.
    // A zero drag skips the normalising.
    const engine::Vector2 v = m > 0 ? d.normalized() * (m > r ? 1.0f : m / r) : engine::Vector2{};
    if (joy) joy->GetTransform().LocalPosition({v.x * scr2Wor, v.y * scr2Wor, 0});
    if (dir) dir->EulerAngles({0, 0, engine::Vector2::SignedAngle({1, 0}, v)});
    onMove.Raise(v);
}

void JoystickArea::OnPointerUp(engine::PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    SetColor(harfAlpha);
    if (bg) bg->GetTransform().Position(startPos);
    if (joy) joy->GetTransform().LocalPosition({0, 0, 0});
    if (dir) dir->Owner().SetActive(false);
    onMoveEnd.Raise();
}

}  // namespace Orvane::PlayStage
