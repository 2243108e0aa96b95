#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <functional>

// A number on a text that counts from one value to another in steps of an interval over a duration, ending exactly
// on the target. Owns its interval timer: destroying it stops the roll.
class Rollnum {
public:
    Rollnum(engine::Ref<engine::Text> txt, std::function<void()> onEnd);
    ~Rollnum();
    Rollnum(const Rollnum&) = delete;
    Rollnum& operator=(const Rollnum&) = delete;

    // Rolls from from to to (from the shown number when a roll is running). On a text that is not active in the
    // hierarchy, stops a running roll (without onEnd) and shows to at once. A duration or interval that is 0 or
    // below (or not finite) ends the roll at once on to, with onEnd. MissingObject when the text is none.
    void Roll(int from, int to, float duration, float interval);
    // Leaves the shown number; onEnd is not called. Nothing while idle.
    void Stop();

    engine::Ref<engine::Text> txt;
    std::function<void()> onEnd;  // may be empty

    int timer() const { return timer_; }  // -1 while idle
    int value() const { return value_; }

private:
    engine::Text& Txt() const;
    void Show(int number) const;
    void TickUp();
    void TickDown();
    void End();

    int timer_ = -1;
    int value_ = 0;
    int target_ = 0;
    int increments_ = 0;
};
