#pragma once

#include "game/stage/objects/LockDoor.h"
#include "game/stage/objects/ReadablePanel.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <memory>

namespace Orvane::PlayStage {

// A lock door's panel: the icon shows brokenSp while the door is broken, lockingSp while it is intact.
class ReadablePanel_LockDoor : public ReadablePanel {
public:
    engine::Ref<engine::Image> icon;
    std::shared_ptr<const engine::Sprite> lockingSp;
    std::shared_ptr<const engine::Sprite> brokenSp;
    engine::Ref<LockDoor> door;

    void OnInit() override;

    BOOST_DESCRIBE_CLASS(ReadablePanel_LockDoor, (ReadablePanel), (icon, lockingSp, brokenSp, door), (), ())

protected:
    void OnDestroy() override;

private:
    void On_isBroken_VC(const bool& nv, const bool& ov);

    engine::Ref<LockDoor> listened_;
};
ENGINE_TYPE_NAME(ReadablePanel_LockDoor, "Orvane.PlayStage.ReadablePanel_LockDoor")

}  // namespace Orvane::PlayStage
