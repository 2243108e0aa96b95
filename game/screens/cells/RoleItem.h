#pragma once

#include "game/shell/config/RoleData.h"
#include "framework/app/ui/UIButton.h"
#include "framework/core/pool/IRecycable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace Orvane::UI {

class RoleDressPage;

// A role entry of the dressing page: the role's picture, a selection border and a lock mark; a tap lists the
// role's skins. Keeps its record when it goes back to its pool, until it is bound again.
class RoleItem : public engine::Behaviour, public IRecycable {
public:
    // Set in the template.
    engine::Ref<engine::SceneObject> Border;
    engine::Ref<engine::Image> RoleImg;
    engine::Ref<engine::SceneObject> IsLock;
    engine::Ref<UIButton> RoleBtn;

    std::shared_ptr<const Orvane::RoleData> RoleData;
    engine::Ref<RoleDressPage> panel;

    // Binds the entry: border hidden, lock mark shown when isLock, the role's picture.
    void InitRoleData(std::shared_ptr<const Orvane::RoleData> data, RoleDressPage* page, bool isLock);
    void ShowBorder(bool isShow);
    void OnRecycle() override {}

    BOOST_DESCRIBE_CLASS(RoleItem, (engine::Behaviour), (Border, RoleImg, IsLock, RoleBtn), (), ())

protected:
    void Awake() override;

private:
    void OnTap();
};

ENGINE_TYPE_NAME(RoleItem, "Orvane.UI.RoleItem")

}  // namespace Orvane::UI
