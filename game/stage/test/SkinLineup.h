#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace Orvane::PlayStage::Test {

// A stage test scene's row of role skins: clones each skin template of paths when it starts, standing in a row
// along x centred on its object, spacing metres apart, turned yaw degrees.
class SkinLineup : public engine::Behaviour {
public:
    std::vector<std::string> paths;
    float spacing = 1.5f;
    float yaw = 150;

    BOOST_DESCRIBE_CLASS(SkinLineup, (engine::Behaviour), (paths, spacing, yaw), (), ())

protected:
    void Start() override;
};
ENGINE_TYPE_NAME(SkinLineup, "Orvane.PlayStage.Test.SkinLineup")

}  // namespace Orvane::PlayStage::Test
