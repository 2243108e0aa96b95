#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <boost/describe.hpp>

namespace engine {

// Places the children in a row from the left (see HorizontalOrVerticalLayoutGroup).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

    BOOST_DESCRIBE_CLASS(HorizontalLayoutGroup, (HorizontalOrVerticalLayoutGroup), (), (), ())
};

ENGINE_TYPE_NAME(HorizontalLayoutGroup, "Engine.HorizontalLayoutGroup")

}  // namespace engine
