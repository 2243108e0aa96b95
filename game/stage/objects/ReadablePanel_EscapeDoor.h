#pragma once

#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/ReadablePanel.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <memory>

namespace Orvane::PlayStage {

// An escape door's panel: the icon and the door's map mark show unlockSp while the door is open, lockingSp while
// it is shut.
class ReadablePanel_EscapeDoor : public ReadablePanel {
public:
    engine::Ref<engine::Image> icon;
    std::shared_ptr<const engine::Sprite> lockingSp;
    std::shared_ptr<const engine::Sprite> unlockSp;
    engine::Ref<EscapeDoor> door;

    void OnInit() override;

    BOOST_DESCRIBE_CLASS(ReadablePanel_EscapeDoor, (ReadablePanel), (icon, lockingSp, unlockSp, door), (), ())

protected:
    void OnDestroy() override;

private:
    void On_isOpen_VC(const bool& nv, const bool& ov);

    engine::Ref<EscapeDoor> listened_;
};
ENGINE_TYPE_NAME(ReadablePanel_EscapeDoor, "Orvane.PlayStage.ReadablePanel_EscapeDoor")

}  // namespace Orvane::PlayStage
