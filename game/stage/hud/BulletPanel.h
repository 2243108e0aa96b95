#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvane::PlayStage {

class BulletCtrler;

// The gun magazine's row of bullets over a role's head ("Bullets"): one image a slot, loaded or empty.
// - Bound once by the magazine of a role with a gun card; the row is shown and hidden by the role's weapon.
// - Follows the magazine's count until either of them goes.
// NOTE: the reload countdown of the row (cdTimer) comes with the cooldown displays of the HUD.
class BulletPanel : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Sprite> bOnSp;   // a loaded bullet
    std::shared_ptr<const engine::Sprite> bOffSp;  // an empty slot
    std::vector<engine::Ref<engine::Image>> bullets;

    // Hides the row and follows ctrler's count from its next change on.
    void Init(BulletCtrler& ctrler);
    // Slot i shows bOnSp when i < count, else bOffSp.
    void Show(std::int32_t count);

    BOOST_DESCRIBE_CLASS(BulletPanel, (engine::Behaviour), (bOnSp, bOffSp, bullets), (), ())

protected:
    void OnDestroy() override;

private:
    void On_bullet_VC(const std::int32_t& nv, const std::int32_t& ov);

    std::weak_ptr<BulletCtrler> ctrler_;
};
ENGINE_TYPE_NAME(BulletPanel, "Orvane.PlayStage.BulletPanel")

}  // namespace Orvane::PlayStage
