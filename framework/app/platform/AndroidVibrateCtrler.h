#pragma once

#include "framework/app/platform/IVibrateCtrler.h"
#include "engine/platform/AndroidObject.h"

#include <cstdint>
#include <string>
#include <vector>

// Vibration on Android phones through the system-utilities class over the Android bridge. One request per frame
// gets through: the busy flag set by a request is cleared by a 0-second time-out of the timer service, so further
// requests in the same frame are dropped and the next frame may vibrate again (cutting or overlapping the running
// vibration is the Android side's affair).
// - All state is shared by every instance. The Android object is made at the first request.
// - A missing class or a failing call is logged ("[PlayVibrate][error]") and the request ends as an accepted one:
//   the reset is armed in any case, so the flag never stays set.
class AndroidVibrateCtrler final : public IVibrateCtrler {
public:
    static constexpr const char* kClassName = "com.tovrin.androidsystemutils.SystemUtils";

    void VibrateLong() override { Vibrate(1000); }
    void VibrateShortLight() override { Vibrate(30); }
    void VibrateShortHeavy() override { Vibrate(60); }
    void Vibrate() override { Vibrate(100); }
    void VibrateLongIG() override { Vibrate(1000); }
    void VibrateShortLightIG() override { Vibrate(30); }
    void VibrateShortHeavyIG() override { Vibrate(60); }
    void VibrateIG() override { Vibrate(100); }

    // Test hook: the Android class to vibrate with (kClassName by default); drops the object made so far.
    static void UseClass(std::string className);

private:
    static void Vibrate(std::int64_t ms);
    static void OnVibrateEnd();

    static inline std::string className_ = kClassName;
    static inline engine::AndroidObject ajo;                   // made at the first request
    static inline std::vector<std::int64_t> pattern{0, 0, 0};  // {wait, vibrate, pause} in ms; only [1] changes
    static inline bool isVibrating = false;
    // The time-out that clears isVibrating. A flag whose time-out is gone (its engine shut down before it fired)
    // counts as cleared, so one run's leftover never blocks the next.
    static inline int resetTimer_ = -1;
};
