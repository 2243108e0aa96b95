#pragma once

namespace Orvane::PlayStage::Role::Act {

// How a role's jump input becomes a jump.
class IJumpCtrler {
public:
    virtual ~IJumpCtrler() = default;
    // True when a jump started.
    virtual bool Jump() = 0;
    virtual void JumpEnd() = 0;
    virtual bool canJump() const = 0;
    virtual bool isJumping() const = 0;
};

}  // namespace Orvane::PlayStage::Role::Act
