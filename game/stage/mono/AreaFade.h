#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Mono {

// The fade of an effect area's look (the explosions' and the medical box's disc and shell): from when it starts,
// every renderer below it fades its colour's alpha to 0 over fadeTime seconds, so the area is gone from sight
// as its life ends.
// - Each renderer fades its own copy of its material; the template's shared material is never touched.
// - The tweens go with the renderers.
class AreaFade : public engine::Behaviour {
public:
    float fadeTime = 3;  // seconds; the area's life

    BOOST_DESCRIBE_CLASS(AreaFade, (engine::Behaviour), (fadeTime), (), ())

protected:
    void Start() override;
};
ENGINE_TYPE_NAME(AreaFade, "Orvane.PlayStage.Mono.AreaFade")

}  // namespace Orvane::PlayStage::Mono
