#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <boost/describe.hpp>

namespace engine {

// Places the children in a column from the top (see HorizontalOrVerticalLayoutGroup).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

    BOOST_DESCRIBE_CLASS(VerticalLayoutGroup, (HorizontalOrVerticalLayoutGroup), (), (), ())
};

ENGINE_TYPE_NAME(VerticalLayoutGroup, "Engine.VerticalLayoutGroup")

}  // namespace engine
