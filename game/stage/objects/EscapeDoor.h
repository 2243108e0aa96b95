#pragma once

#include "game/stage/objects/SealDoor.h"
#include "framework/core/reactive/Observable.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/SpriteRenderer.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// A door to the exit zone: read only by alive escapers once the stage enables it; a finished read opens it for
// good (its range switched off).
class EscapeDoor : public SealDoor {
public:
    engine::Ref<engine::SpriteRenderer> mapSign;              // the mark on the mini-map
    Observable<bool> isEnable{false, "EscapeDoor.isEnable"};  // set by the stage rules when the doors unlock

    std::string_view ClassName() const override { return "EscapeDoor"; }

    bool InOutFilter(RoleBase& role, bool isEnter) override;
    bool isKickAllRoleAtFinish() const override { return true; }
    bool isKickAllRoleAtCancle() const override { return false; }
    void OnReadFinish() override;

    BOOST_DESCRIBE_CLASS(EscapeDoor, (SealDoor), (mapSign), (), ())
};
ENGINE_TYPE_NAME(EscapeDoor, "Orvane.PlayStage.EscapeDoor")

}  // namespace Orvane::PlayStage
