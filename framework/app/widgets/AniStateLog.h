#pragma once

#include "engine/anim/StateBehaviour.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

// An animator state behaviour whose handlers keep the animator's defaults; it logs nothing.
class AniStateLog : public engine::StateBehaviour {
public:
    BOOST_DESCRIBE_CLASS(AniStateLog, (engine::StateBehaviour), (), (), ())
};

ENGINE_TYPE_NAME(AniStateLog, "AniStateLog")
