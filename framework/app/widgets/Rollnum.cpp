#include "framework/app/widgets/Rollnum.h"

#include "framework/core/timer/Timer.h"
#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

Rollnum::Rollnum(engine::Ref<engine::Text> txt, std::function<void()> onEnd)
    : txt(std::move(txt)), onEnd(std::move(onEnd)) {}

Rollnum::~Rollnum() {
    if (timer_ == -1) return;
    // NOTE: a roll can outlive the engine (and its timer service); there is nothing left to stop then.
    try {
        Timer::ClearInterval(timer_);
    } catch (const std::exception&) {}
}

engine::Text& Rollnum::Txt() const {
    if (!txt) throw engine::MissingObject("Rollnum: the text is none or destroyed");
    return *txt;
}

void Rollnum::Show(int number) const { Txt().text = std::to_string(number); }

void Rollnum::Roll(int from, int to, float duration, float interval) {
    engine::Text& text = Txt();
    if (!text.Owner().ActiveInHierarchy()) {
        Stop();  // else the running interval would later overwrite the shown target
        text.text = std::to_string(to);
        return;
    }
    if (timer_ != -1) {
        from = value_;
        Timer::ClearInterval(timer_);
        timer_ = -1;
    }
    target_ = to;
    value_ = from;
    Show(from);
    // NOTE: no time, or no step, to roll in: the roll ends on its target now.
    if (!(duration > 0) || !(interval > 0) || !std::isfinite(duration) || !std::isfinite(interval)) {
        End();
        return;
    }
    double step = std::trunc((double(to) - double(from)) * double(interval) / double(duration));
    increments_ = int(std::clamp(step, double(INT_MIN), double(INT_MAX)));
    if (increments_ == 0) increments_ = value_ < target_ ? 1 : -1;
    if (value_ < target_)
        timer_ = Timer::SetInterval([this] { TickUp(); }, interval);
    else
        timer_ = Timer::SetInterval([this] { TickDown(); }, interval);
}

void Rollnum::TickUp() {
    // Widened: a step past the target near the int limits must not overflow.
    long long next = (long long)value_ + increments_;
    value_ = int(std::clamp<long long>(next, INT_MIN, INT_MAX));
    if (next >= target_)
        End();
    else
        Show(value_);
}

void Rollnum::TickDown() {
    long long next = (long long)value_ + increments_;
    value_ = int(std::clamp<long long>(next, INT_MIN, INT_MAX));
    if (target_ >= next)
        End();
    else
        Show(value_);
}

void Rollnum::End() {
    Show(target_);
    Stop();
    if (onEnd) onEnd();
}

void Rollnum::Stop() {
    if (timer_ == -1) return;
    Timer::ClearInterval(timer_);
    timer_ = -1;
}
