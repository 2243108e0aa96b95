#pragma once

#include "game/stage/objects/Bullet.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// A bullet that flies straight at its speed and explodes by itself once it has flown lifetime seconds: an RPG
// shot that meets nothing explodes 10 units away, 1 s after it was fired.
class Linear : public Bullet {
public:
    float _lifetime = 0;  // seconds flown

    BOOST_DESCRIBE_CLASS(Linear, (Bullet), (), (), ())

protected:
    void Update() override;
};
ENGINE_TYPE_NAME(Linear, "Orvane.PlayStage.Linear")

}  // namespace Orvane::PlayStage
