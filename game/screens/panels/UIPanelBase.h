#pragma once

#include "framework/app/ui/UIPanelBase.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace engine {
class ClassRegistry;
}

namespace Orvane::UI {

// The base of every panel of the game: a tap on the dark mask behind a game panel leaves it open.
class UIPanelBase : public ::UIPanelBase {
public:
    bool isHideByMask() const override { return false; }

    BOOST_DESCRIBE_CLASS(UIPanelBase, (::UIPanelBase), (), (), ())

protected:
    UIPanelBase() = default;
    friend class engine::ClassRegistry;
};

ENGINE_TYPE_NAME(UIPanelBase, "Orvane.UI.UIPanelBase")

}  // namespace Orvane::UI
