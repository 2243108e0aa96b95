#pragma once

#include "framework/app/platform/IAPInfo.h"
#include "framework/app/platform/IIAPCtrler.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>

// Purchases confirmed or refused in a choice dialog of the UI manager, for runs without a store.
// CheckProduct never answers.
class FakeIAPCtrler final : public IIAPCtrler {
public:
    FakeIAPCtrler(std::map<std::string, IAPInfo> iapInfos, engine::Ref<UIMgr> ui);

    void BuyProduct(const std::string& id, IAPResultAction onResult) override;
    void CheckProduct(const std::string& id, IAPResultAction onResult) override;

private:
    engine::Ref<UIMgr> ui;
    std::map<std::string, IAPInfo> iapInfos;  // kept for reference; the dialog does not depend on it
    IAPResult success;
    IAPResult fail;
};
