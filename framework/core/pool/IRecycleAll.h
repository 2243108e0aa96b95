#pragma once

// Something that can take back at once everything it lent out; the pool manager holds its pools as this.
class IRecycleAll {
public:
    virtual ~IRecycleAll() = default;
    // Gives every lent item back to its pool.
    virtual void RecycleAll() = 0;
};
