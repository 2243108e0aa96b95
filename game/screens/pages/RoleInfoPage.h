#pragma once

#include "framework/app/ui/UIBase.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace Orvane::UI {

// A page about the roles with a way back to the home page; no screen opens it.
class RoleInfoPage : public UIPageBase {
public:
    engine::Ref<UIButton> backBtn;  // set in the template

    BOOST_DESCRIBE_CLASS(RoleInfoPage, (UIPageBase), (backBtn), (), ())

protected:
    void OnInit() override;
};

ENGINE_TYPE_NAME(RoleInfoPage, "Orvane.UI.RoleInfoPage")

}  // namespace Orvane::UI
