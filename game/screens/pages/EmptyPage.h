#pragma once

#include "framework/app/ui/UIBase.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace Orvane::UI {

// The page that is current while a match runs: nothing on it, so the stage's own HUD has the screen.
class EmptyPage : public UIPageBase {
public:
    BOOST_DESCRIBE_CLASS(EmptyPage, (UIPageBase), (), (), ())
};

ENGINE_TYPE_NAME(EmptyPage, "Orvane.UI.EmptyPage")

}  // namespace Orvane::UI
