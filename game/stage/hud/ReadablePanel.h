#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// The progress of a read over a role's head ("Read").
class ReadablePanel : public engine::Behaviour {
public:
    BOOST_DESCRIBE_CLASS(ReadablePanel, (engine::Behaviour), (), (), ())
};
ENGINE_TYPE_NAME(ReadablePanel, "Orvane.PlayStage.ReadablePanel")

}  // namespace Orvane::PlayStage
