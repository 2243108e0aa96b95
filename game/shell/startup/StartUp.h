#pragma once

#include "game/shell/startup/GlobalConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace engine {
class ClassRegistry;
}

namespace Orvane {

// The component of the first scene that starts the game: it publishes the scene's configuration and makes the
// game manager. A second start (the first scene loaded again) finds both done and changes nothing.
class StartUp : public engine::Behaviour {
public:
    GlobalConfig config;  // set on the scene object

    BOOST_DESCRIBE_CLASS(StartUp, (engine::Behaviour), (config), (), ())

protected:
    void Start() override;
};

ENGINE_TYPE_NAME(StartUp, "Orvane.StartUp")

}  // namespace Orvane
