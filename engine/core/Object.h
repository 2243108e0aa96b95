#pragma once

#include "engine/core/Lifetime.h"

namespace engine {

// Root of every class the engine creates by name, clones, or reaches through handles and delegates.
class Object {
public:
    virtual ~Object() = default;

    // Weak token that reads dead once this object is destroyed.
    WeakLife Life() const { return life_.Weak(); }
    bool IsDestroyed() const { return life_.Ended(); }

protected:
    Object() = default;
    Object(const Object&) = default;             // the copy gets a fresh life (see Lifetime)
    Object& operator=(const Object&) = default;  // keeps this object's own life

    // Ends the life early: every handle reads none from here on, while the memory is still valid.
    void EndLife() { life_.End(); }

private:
    Lifetime life_;
};

}  // namespace engine
