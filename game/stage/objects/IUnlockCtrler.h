#pragma once

#include <boost/describe/enum.hpp>

#include <functional>

namespace Orvane::PlayStage {

// How a role answered a key box's unlock challenge; indexes the box's progress changes.
enum class UnlockRsl { Good = 0, Normal = 1, Bad = 2 };
BOOST_DESCRIBE_ENUM(UnlockRsl, Good, Normal, Bad)

// Who answers a key box's unlock events for one role: the escaper AI's key phase, or the HUD's unlock panel for
// the player. Reached as KeyBox::IUnlockCtrler.
class IUnlockCtrler {
public:
    virtual ~IUnlockCtrler() = default;
    // Shows the challenge for count readers; onRsl is called once with the result.
    virtual void OnUnlock(std::function<void(UnlockRsl)> onRsl, int count) = 0;
    // Drops the challenge (the box finished or the event went away).
    virtual void OnUnlockCancel() = 0;
};

}  // namespace Orvane::PlayStage
