#pragma once

#include "game/stage/hud/BulletPanel.h"
#include "game/stage/objects/ReadablePanel.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

class RoleBase;

// The world canvas over a role's head: HP, buffs, bullets, reads and cooldowns. The role gives itself to it in
// OnCreate; showing the role's state is the panel's own work.
class HeadPanel : public engine::Behaviour {
public:
    engine::Ref<BulletPanel> bulletPanel;
    engine::Ref<ReadablePanel> readablePanel;

    // Takes the role whose state it shows.
    virtual void OnInit(RoleBase& role);
    // Shows or hides the bullet row.
    void ShowBullets(bool isOn);

    BOOST_DESCRIBE_CLASS(HeadPanel, (engine::Behaviour), (bulletPanel, readablePanel), (), ())

protected:
    engine::Ref<RoleBase> role;
};
ENGINE_TYPE_NAME(HeadPanel, "Orvane.PlayStage.HeadPanel")

}  // namespace Orvane::PlayStage
