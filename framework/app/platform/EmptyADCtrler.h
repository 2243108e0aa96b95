#pragma once

#include "framework/app/platform/IADCtrler.h"

// Ads that succeed at once with nothing shown: onShow, then onResult, both within ShowAd, for every type.
class EmptyADCtrler final : public IADCtrler {
public:
    EmptyADCtrler();

    void PreLoadAd(ADType type, const std::string& slot, ADResultAction onResult) override;
    void ShowAd(ADType type, const std::string& slot, ADResultAction onResult, ADShowAction onShow) override;
    void HideAd(ADType type, const std::string& slot) override;

private:
    ADResult success;  // handed to every result callback
};
