/*
 * Sends a vibration to Android as one PlayVibrate call and arms a time-out that reopens the gate
 * for the next request.
 */
#include "framework/app/platform/AndroidVibrateCtrler.h"

#include "framework/core/timer/Timer.h"
#include "engine/base/Log.h"

#include <exception>
#include <utility>

void AndroidVibrateCtrler::UseClass(std::string className) {
    className_ = std::move(className);
    // Emptied so that the next Vibrate builds its object from the new name.
    ajo = {};
}

void AndroidVibrateCtrler::Vibrate(std::int64_t ms) {
    if (isVibrating && Timer::ContainsTimer(resetTimer_)) return;
    isVibrating = true;
    // VibrateShortLight, for example, sends {0, 30, 0}.
    pattern[1] = ms;
    try {
        if (!ajo) ajo = engine::AndroidObject(className_);
        ajo.Call("PlayVibrate", pattern, std::int32_t(-1));
    } catch (const std::exception& e) {
        engine::Log::Error("[PlayVibrate][error] {}", e.what());
    }
    resetTimer_ = Timer::SetTimeOut(&AndroidVibrateCtrler::OnVibrateEnd, 0);
}

void AndroidVibrateCtrler::OnVibrateEnd() {
    isVibrating = false;
    resetTimer_ = -1;
}
