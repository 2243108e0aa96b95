#pragma once

#include "framework/app/platform/ADTypes.h"

#include <string>

// An in-app purchase implementation behind the platform front; id is the product's id at the store.
class IIAPCtrler {
public:
    virtual ~IIAPCtrler() = default;

    virtual void BuyProduct(const std::string& id, IAPResultAction onResult) = 0;
    virtual void CheckProduct(const std::string& id, IAPResultAction onResult) = 0;
};
