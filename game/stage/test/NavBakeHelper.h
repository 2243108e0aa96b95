#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane {

// A marker on the objects a test scene's navigation bake looks at; it does nothing.
class NavBakeHelper : public engine::Behaviour {
public:
    BOOST_DESCRIBE_CLASS(NavBakeHelper, (engine::Behaviour), (), (), ())
};
ENGINE_TYPE_NAME(NavBakeHelper, "Orvane.NavBakeHelper")

}  // namespace Orvane
