#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe.hpp>

namespace engine {
class UiCamera;
}

namespace Orvane::PlayStage {

// The floating joystick on the touch area it covers: the ring jumps under the finger, the knob follows the drag,
// and onMove reports the deflection, a vector of length 0..1 in screen axes (x right, y up).
// - No dead zone: any movement from the press point gives output, full deflection at r screen pixels and beyond.
// - Its set-up waits one time-out of 0 s after its start (the layout must be done to measure the ring). Until it
//   has run, presses, drags and releases are ignored: r is not known yet and the output would divide by 0.
//   A drag or release whose press was ignored is ignored too.
// - The knob's local position is the output times scr2Wor: the knob stops scr2Wor from the ring's centre.
class JoystickArea : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    static inline const engine::Color harfAlpha{1, 1, 1, 0.5f};  // ring and knob at rest

    engine::Ref<engine::Image> bg;            // the ring; half its rectangle's width is the radius
    engine::Ref<engine::Image> joy;           // the knob, a child of the ring
    engine::Ref<engine::RectTransform> dir;   // the direction arrow, shown while the finger is down
    engine::Ref<engine::Component> uiCarema;  // a UiCamera; none for an overlay canvas

    engine::Event<engine::Vector2> onMove;  // the output, at every drag step
    engine::Event<> onMoveStart;            // the finger went down
    engine::Event<> onMoveEnd;              // the finger went up

    float r = 0;               // screen pixels of full deflection
    float scr2Wor = 0;         // knob's local distance per unit of output
    engine::Vector3 startPos;  // the ring's rest position, world space
    engine::Ref<engine::RectTransform> selfRT;

    // True once the set-up has measured the ring.
    bool isSetUp() const { return setUp_; }
    // Measures the ring now (the delayed set-up calls it). False, leaving input ignored, when the ring is
    // missing or has no width, or the camera maps the ring's radius to no distance.
    bool SetUp();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    BOOST_DESCRIBE_CLASS(JoystickArea, (engine::Behaviour), (bg, joy, dir, uiCarema), (), ())

protected:
    void Start() override;
    void OnDestroy() override;

private:
    const engine::UiCamera* Camera() const;
    void SetColor(const engine::Color& color);

    int setUpTimer_ = -1;
    bool setUp_ = false;
    bool pressed_ = false;  // the press was taken (after the set-up)
};
ENGINE_TYPE_NAME(JoystickArea, "Orvane.PlayStage.JoystickArea")

// A second drag area with the joystick's fields, events and behaviour; nothing subscribes to it.
class UIDrager : public JoystickArea {
public:
    BOOST_DESCRIBE_CLASS(UIDrager, (JoystickArea), (), (), ())
};
ENGINE_TYPE_NAME(UIDrager, "Orvane.PlayStage.UIDrager")

}  // namespace Orvane::PlayStage
