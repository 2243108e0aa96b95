#pragma once

#include "game/stage/objects/DoorBase.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// A plain door anyone may read: each finished read toggles it open or shut. Readers stay in range, so to toggle
// again a role moves and stands still again.
class Door : public DoorBase {
public:
    bool m_isOpen = false;  // open at the start (the leaf is not turned at wake)

    std::string_view ClassName() const override { return "Door"; }

    bool isResetProcessAtFinish() const override { return true; }
    bool isKickAllRoleAtFinish() const override { return false; }
    bool isKickAllRoleAtCancle() const override { return false; }
    void OnReadFinish() override;

    BOOST_DESCRIBE_CLASS(Door, (DoorBase), (m_isOpen), (), ())

protected:
    void Awake() override;
};
ENGINE_TYPE_NAME(Door, "Orvane.PlayStage.Door")

}  // namespace Orvane::PlayStage
