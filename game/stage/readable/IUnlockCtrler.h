#pragma once

namespace Orvane::PlayStage::KeyBox {

// Who answers a key box's unlock events for one role: the escaper AI's key phase, or the HUD's unlock panel for
// the player. The events themselves come with the key boxes.
class IUnlockCtrler {
public:
    virtual ~IUnlockCtrler() = default;
};

}  // namespace Orvane::PlayStage::KeyBox
