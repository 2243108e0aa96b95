#pragma once

// A pooled item that wants to hear when it goes back to a pool that tells its items (ComponentPoolR), for instance
// to reset what its last borrower changed.
class IRecycable {
public:
    virtual ~IRecycable() = default;
    virtual void OnRecycle() = 0;
};
