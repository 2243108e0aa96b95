#pragma once

// A vibration implementation behind the platform front. The IG forms are the in-game variants of the same lengths.
class IVibrateCtrler {
public:
    virtual ~IVibrateCtrler() = default;

    virtual void VibrateLong() = 0;
    virtual void VibrateShortLight() = 0;
    virtual void VibrateShortHeavy() = 0;
    virtual void Vibrate() = 0;
    virtual void VibrateLongIG() = 0;
    virtual void VibrateShortLightIG() = 0;
    virtual void VibrateShortHeavyIG() = 0;
    virtual void VibrateIG() = 0;
};
