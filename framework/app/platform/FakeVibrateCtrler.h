#pragma once

#include "framework/app/platform/IVibrateCtrler.h"

// Vibration that does nothing, for runs without a vibrating device.
class FakeVibrateCtrler final : public IVibrateCtrler {
public:
    void VibrateLong() override {}
    void VibrateShortLight() override {}
    void VibrateShortHeavy() override {}
    void Vibrate() override {}
    void VibrateLongIG() override {}
    void VibrateShortLightIG() override {}
    void VibrateShortHeavyIG() override {}
    void VibrateIG() override {}
};
