#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::UI {

// A role's badge: icon, number and name, with marks for a dead, escaped or lying role. It clears its marks and name
// when it wakes; SetRole writes the role's name and number.
class HeadItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Image> deadIcon;
    engine::Ref<engine::Image> exitIcon;
    engine::Ref<engine::Image> lieIcon;
    engine::Ref<engine::Slider> hpSld;
    engine::Ref<engine::Image> idTxtImg;
    engine::Ref<engine::Text> idTxt;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<RoleBase> role;

    void SetRole(const engine::Ref<RoleBase>& r);

    BOOST_DESCRIBE_CLASS(HeadItem, (engine::Behaviour),
                         (iconImg, mask, deadIcon, exitIcon, lieIcon, hpSld, idTxtImg, idTxt, nameTxt, role), (), ())

protected:
    void Awake() override;
};
ENGINE_TYPE_NAME(HeadItem, "Orvane.PlayStage.UI.HeadItem")

}  // namespace Orvane::PlayStage::UI
