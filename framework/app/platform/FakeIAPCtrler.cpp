/*
 * Turns a purchase into a choice dialog whose buttons answer with a success or a NotCpl record
 * prepared at construction. The product id is not used, so the dialog is the same for every
 * product.
 */
#include "framework/app/platform/FakeIAPCtrler.h"

#include "framework/app/ui/UIMgr.h"

#include <utility>

FakeIAPCtrler::FakeIAPCtrler(std::map<std::string, IAPInfo> iapInfos, engine::Ref<UIMgr> ui)
    : ui(std::move(ui)), iapInfos(std::move(iapInfos)) {
    success = {true, IAPFailReason::None};
    fail = {false, IAPFailReason::NotCpl};
}

void FakeIAPCtrler::BuyProduct(const std::string&, IAPResultAction onResult) {
    // Without a UI manager onResult never runs.
    if (!ui) return;
    ui->ShowChoose(
        "购物时间", "是否购买",
        [onResult, r = success] {
            if (onResult) onResult(r);
        },
        "完整观看", "提前关闭",
        [onResult, r = fail] {
            if (onResult) onResult(r);
        });
}

void FakeIAPCtrler::CheckProduct(const std::string&, IAPResultAction) {}
