#pragma once

#include "framework/app/platform/IVibrateCtrler.h"

namespace Orvane::testing {

// A vibration controller that counts the short strong vibrations asked of it and ignores the rest.
class CountingVibrateCtrler final : public IVibrateCtrler {
public:
    int heavy = 0;

    void VibrateLong() override {}
    void VibrateShortLight() override {}
    void VibrateShortHeavy() override { ++heavy; }
    void Vibrate() override {}
    void VibrateLongIG() override {}
    void VibrateShortLightIG() override {}
    void VibrateShortHeavyIG() override {}
    void VibrateIG() override {}
};

}  // namespace Orvane::testing
