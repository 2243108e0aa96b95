#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Mono {

// The obstacle of the Cube card: it grows out of the ground (its local scale's y from 0 to 1 in scaleTime,
// advanced in the physics step) and is removed delayTime seconds after it stands.
// - Switched off before it starts (the home screens' preview), it neither grows nor goes.
// - The pending removal is cleared when it is destroyed first.
class Cube : public engine::Behaviour {
public:
    float scaleTime = 0.2f;  // seconds to grow
    float delayTime = 5;     // seconds it stands

    bool isGrown() const { return grown_; }

    BOOST_DESCRIBE_CLASS(Cube, (engine::Behaviour), (scaleTime, delayTime), (), ())

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float grownFor_ = 0;  // seconds of growth
    bool growing_ = false;
    bool grown_ = false;
    int removeTimer_ = -1;
};
ENGINE_TYPE_NAME(Cube, "Orvane.PlayStage.Mono.Cube")

}  // namespace Orvane::PlayStage::Mono
