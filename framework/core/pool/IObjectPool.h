#pragma once

#include "framework/core/pool/IRecycleAll.h"

// A pool as its users hold it: lend an item, take one back.
template <class T>
class IObjectPool : public IRecycleAll {
public:
    // Lends an item: the one that came back last, or a new one when none is idle.
    virtual T Get() = 0;
    virtual void Recycle(const T& t) = 0;
};
