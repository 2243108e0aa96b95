/*
 * Chains the steps through one-shot time-outs: Run resets the index, and RunCurIndex calls one
 * step, advances and arms itself for the next.
 */
#include "framework/core/timer/Sequence.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <utility>

Timer::Sequence::~Sequence() { Timer::ClearTimer(timer); }

Timer::Sequence& Timer::Sequence::Add(std::function<void()> action) { return Add(std::move(action), 0); }

Timer::Sequence& Timer::Sequence::Add(std::function<void()> action, float delay) {
    datas.push_back(Data{std::move(action), delay});
    return *this;
}

void Timer::Sequence::Run() {
    curIndex = 0;
    RunCurIndex();
}

void Timer::Sequence::Stop() { Timer::ClearTimer(timer); }

void Timer::Sequence::RunCurIndex() {
    if (curIndex < 0 || curIndex >= static_cast<int>(datas.size()))
        throw engine::IndexOutOfRange(
            fmt::format("[Timer][Sequence] step [{}] of a sequence of {} steps", curIndex, datas.size()));
    // A copy: the action may add steps, which moves the list.
    std::function<void()> action = datas[static_cast<std::size_t>(curIndex)].action;
    if (!action) throw engine::MissingObject(fmt::format("[Timer][Sequence] step [{}] has no action", curIndex));
    // Taken before the call, because the action may destroy this object, after which no member may
    // be read.
    engine::WeakLife alive = life_.Weak();
    action();
    if (!alive.Alive()) return;  // the action destroyed the sequence
    // Looked up only now, by index, since steps added by the action may have moved the list.
    float delay = datas[static_cast<std::size_t>(curIndex)].delay;
    // Advances after the action has returned, so a throw leaves curIndex at the failed step.
    ++curIndex;
    if (curIndex < static_cast<int>(datas.size())) {
        timer = Timer::SetTimeOut(
            [this, life = life_.Weak()] {
                if (life.Alive()) RunCurIndex();
            },
            delay);
    }
}
