/*
 * Turns ad requests into dialogs and toasts and hands the tester's choice to onResult as a success
 * or fail record prepared at construction. ShowAd and HideAd share the banner count, so that
 * overlapping banners give one toast at the first show and one at the last hide. Preloading does
 * nothing and never answers.
 */
#include "framework/app/platform/FakeADCtrler.h"

#include "framework/app/ui/UIMgr.h"

#include <utility>

FakeADCtrler::FakeADCtrler(engine::Ref<UIMgr> ui) : ui(std::move(ui)) {
    success = {true, ADFailReason::None, 0};
    fail = {false, ADFailReason::NotCpl, 0};
}

void FakeADCtrler::PreLoadAd(ADType, const std::string&, ADResultAction) {}

void FakeADCtrler::ShowAd(ADType type, const std::string&, ADResultAction onResult, ADShowAction onShow) {
    // The answers copy the records: a controller destroyed while its dialog is open must not be reached.
    switch (type) {
        case ADType::VideoSkipable:
            if (ui)
                ui->ShowChoose(
                    "可跳过的广告", "广告时间",
                    [onResult, r = success] {
                        if (onResult) onResult(r);
                    },
                    "完整观看", "提前关闭",
                    [onResult, r = fail] {
                        if (onResult) onResult(r);
                    });
            break;
        case ADType::Video:
            if (ui)
                ui->ShowNotify("不可跳过广告", "广告时间", "观看完毕", [onResult, r = success] {
                    if (onResult) onResult(r);
                });
            break;
        case ADType::Banner:
            // The count rises before the UI manager is tested, so shows and hides stay paired
            // without one. Two shows and two hides count 1, 2, 1, 0, with toasts only at the first
            // 1 and at 0.
            if (showBannerCount++ == 0 && ui) ui->ShowToase("显示Banner广告", 1);
            break;
    }
    if (onShow) onShow();
}

void FakeADCtrler::HideAd(ADType type, const std::string&) {
    switch (type) {
        case ADType::VideoSkipable:
            if (ui) ui->ShowToase("隐藏插屏广告", 1);
            break;
        case ADType::Video:
            if (ui) ui->ShowToase("隐藏视频广告", 1);
            break;
        case ADType::Banner:
            if (showBannerCount == 0) break;
            if (--showBannerCount == 0 && ui) ui->ShowToase("隐藏Banner广告", 1);
            break;
    }
}
