#pragma once

#include "framework/app/platform/IADCtrler.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/core/Ref.h"

// Ads played by dialogs of the UI manager, in which the tester decides the outcome: the stand-alone ad path.
// - Video: a notice whose button succeeds. VideoSkipable: a choice whose yes succeeds and whose no fails with
//   NotCpl. Banner: a toast at the first of overlapping shows, never a result. onShow runs right after the dialog
//   or toast opens, before any answer.
// - The dialogs are single panels: a second request while one is open takes it over, and the first gets no answer.
// - With the UI manager gone, requests show nothing (onShow still runs) and answer nothing.
class FakeADCtrler final : public IADCtrler {
public:
    explicit FakeADCtrler(engine::Ref<UIMgr> ui);

    void PreLoadAd(ADType type, const std::string& slot, ADResultAction onResult) override;
    void ShowAd(ADType type, const std::string& slot, ADResultAction onResult, ADShowAction onShow) override;
    void HideAd(ADType type, const std::string& slot) override;

    // Banner shows not yet hidden; never below zero, so a stray hide does not swallow the next show's toast.
    int ShowBannerCount() const { return showBannerCount; }

private:
    engine::Ref<UIMgr> ui;
    ADResult success;
    ADResult fail;
    int showBannerCount = 0;
};
