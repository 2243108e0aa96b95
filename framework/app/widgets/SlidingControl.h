#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

// A component with no behaviour of its own, kept so that templates naming it load.
class SlidingControl : public engine::Behaviour {
public:
    BOOST_DESCRIBE_CLASS(SlidingControl, (engine::Behaviour), (), (), ())
};

ENGINE_TYPE_NAME(SlidingControl, "SlidingControl")
