#pragma once

#include "framework/core/timer/CDTimer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Lifetime.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <vector>

namespace Orvane::PlayStage {

// The display of a cooldown: hidden while idle, shown from a start of a timer it follows and counting down by
// itself every frame until an end or a kill of one of them hides it again. The forms show the fraction left
// (1 down to 0) each in their own way (SetPcs).
// - It may follow several timers (the fire button: its own and the magazine's); each start restarts the count.
// - A start of length 0 or less (or not a finite number) shows nothing: the display stays hidden, so there is
//   never a division by a length of 0.
// - Its subscriptions end when it is destroyed; a timer that went first is simply forgotten.
class CDTimerItem : public engine::Behaviour {
public:
    float totle = 0;  // seconds, the full length shown
    float cur = 0;    // seconds, the remaining time shown

    // Hides the display and, given a timer, follows it (on top of the timers followed so far).
    virtual void OnInit(Timer::CDTimer* timer);
    // Subscribes (isOn) or unsubscribes the three handlers on timer's start, kill and end events.
    void Listen(bool isOn, Timer::CDTimer& timer);
    // How many timers it follows now.
    std::size_t followedCount() const { return followed_.size(); }

    BOOST_DESCRIBE_CLASS(CDTimerItem, (engine::Behaviour), (), (), ())

protected:
    // A start of the followed timer: counts down from cd, shown full.
    virtual void On_Timer_CdStart(float cd);
    // The frame's step while shown.
    virtual void OnStep(float dt);
    // Shows pcs, 1 (full) down to 0.
    virtual void SetPcs(float pcs) = 0;
    // An end or a kill of the followed timer.
    void On_Timer_Stop();
    // True when the last start was shown (a length above 0).
    bool isCounting() const { return counting_; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Followed {
        Timer::CDTimer* timer;
        engine::WeakLife life;  // the timer's; a dead one is never touched
    };
    void Hide();

    std::vector<Followed> followed_;  // in the order followed
    bool counting_ = false;
};
ENGINE_TYPE_NAME(CDTimerItem, "Orvane.PlayStage.CDTimerItem")

}  // namespace Orvane::PlayStage
