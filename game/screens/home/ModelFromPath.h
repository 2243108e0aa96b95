#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Orvane {

// Marks a model that the home screens placed in the UI with the resource path it was cloned from, so that a later
// show of the same path reuses it and a show of another path replaces it.
class ModelFromPath : public engine::Component {
public:
    std::string path;  // empty once the model is on its way out

    BOOST_DESCRIBE_CLASS(ModelFromPath, (engine::Component), (path), (), ())
};

ENGINE_TYPE_NAME(ModelFromPath, "Orvane.ModelFromPath")

}  // namespace Orvane
