#pragma once

namespace Orvane::PlayStage::Role::Act {

// How a role's attack input becomes an attack. x and z come from the input and are passed through.
class IAttakeCtrler {
public:
    virtual ~IAttakeCtrler() = default;
    virtual void Attake(float x, float z) = 0;
};

}  // namespace Orvane::PlayStage::Role::Act
