#pragma once

namespace engine {

class Object;

// Untyped side of a handle to an Object. Field walkers (templates, clones) read and retarget any handle field
// through it without knowing the handle's target type.
class RefBase {
public:
    virtual ~RefBase() = default;

    // The target, or null when the handle is empty or its target was destroyed. Valid only within the call.
    virtual Object* Target() const = 0;
    // Points the handle at target (null empties it); false, and the handle unchanged, when target is not of the
    // handle's type.
    virtual bool Retarget(Object* target) = 0;

protected:
    RefBase() = default;
    RefBase(const RefBase&) = default;
    RefBase& operator=(const RefBase&) = default;
};

}  // namespace engine
