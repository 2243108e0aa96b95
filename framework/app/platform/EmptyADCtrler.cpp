/*
 * Answers each ShowAd within the call from one success record filled at construction; preloading
 * and hiding do nothing, so a preload's callback never runs.
 */
#include "framework/app/platform/EmptyADCtrler.h"

EmptyADCtrler::EmptyADCtrler() {
    success.isSuccess = true;
    success.failReason = ADFailReason::None;
    success.errorCode = 0;
}

void EmptyADCtrler::PreLoadAd(ADType, const std::string&, ADResultAction) {}

void EmptyADCtrler::ShowAd(ADType, const std::string&, ADResultAction onResult, ADShowAction onShow) {
    if (onShow) onShow();
    if (onResult) onResult(success);
}

void EmptyADCtrler::HideAd(ADType, const std::string&) {}
