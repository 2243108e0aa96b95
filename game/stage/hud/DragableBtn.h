#pragma once

#include "game/stage/hud/CDTimerItem.h"
#include "framework/core/timer/CDTimer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>

namespace Orvane::PlayStage {

// An action button of the HUD (jump, fire, load, drive) with an optional cooldown of its own.
// - cd above 0: a click while the button's timer runs is ignored; otherwise the timer starts for cd seconds (its
//   display shows it) and the action runs. cd 0 or less: a click runs the action at once and the display is
//   hidden. Without an action a click does nothing more (a cooldown still starts).
// - The mode is chosen when the button wakes, from cd as the template set it.
// - Its click subscription ends when it is destroyed.
class DragableBtn : public engine::Behaviour {
public:
    engine::Ref<engine::Image> cdMask;  // not read by code
    engine::Ref<engine::Button> btn;
    engine::Ref<CDTimerItem> cdTimer;
    float cd = 1;                           // seconds of the button's own cooldown; 0 or less for none
    std::function<void()> onTap;            // the action of a tap
    std::shared_ptr<Timer::CDTimer> timer;  // its own cooldown, made at wake when cd is above 0

    // Sets the action a tap runs, replacing the previous one.
    void SetOnClick(std::function<void()> action) { onTap = std::move(action); }
    // Makes the display follow an outside cooldown too (the fire button: the magazine's).
    void SetTimer(Timer::CDTimer& outside);

    BOOST_DESCRIBE_CLASS(DragableBtn, (engine::Behaviour), (cdMask, btn, cdTimer, cd), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();
    void OnCdTap();

    bool listened_ = false;
};
ENGINE_TYPE_NAME(DragableBtn, "Orvane.PlayStage.DragableBtn")

}  // namespace Orvane::PlayStage
