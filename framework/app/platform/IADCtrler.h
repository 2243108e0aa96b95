#pragma once

#include "framework/app/platform/ADTypes.h"

#include <string>

// An advertising implementation behind the platform front. slot is the caller's name of the ad placement.
class IADCtrler {
public:
    virtual ~IADCtrler() = default;

    // Lets the controller prepare an ad ahead of time.
    virtual void PreLoadAd(ADType type, const std::string& slot, ADResultAction onResult) = 0;
    // Returns at once. onShow, when given, runs as the ad starts showing and before any result; onResult, when
    // given, runs at most once with the outcome, within the call or much later.
    virtual void ShowAd(ADType type, const std::string& slot, ADResultAction onResult, ADShowAction onShow) = 0;
    // Takes down an ad of that type shown earlier (in practice a banner).
    virtual void HideAd(ADType type, const std::string& slot) = 0;
};
