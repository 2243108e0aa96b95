#pragma once

namespace Orvane::PlayStage::Role::Act {

// How a role's move input becomes motion.
class IMoveCtrler {
public:
    virtual ~IMoveCtrler() = default;
    virtual void MoveStart() = 0;
    virtual void MoveStop() = 0;
    // x along the world x axis, y along the world z axis; delta the frame's scaled seconds.
    virtual void Move(float x, float y, float delta) = 0;
};

}  // namespace Orvane::PlayStage::Role::Act
