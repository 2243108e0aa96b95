#pragma once

#include "game/stage/objects/EscaperReadable.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage::Role {

// Read by team-mates: a finished read stands the owner up with the escaper side's revive HP.
class EscaperBeSaveReadable : public EscaperReadable {
public:
    std::string_view ClassName() const override { return "EscaperBeSaveReadable"; }
    // Escapers, whatever their status (a knocked-down escaper may rescue another), but never the owner.
    bool InOutFilter(RoleBase& role, bool isEnter) override;
    void OnReadFinish() override;

    BOOST_DESCRIBE_CLASS(EscaperBeSaveReadable, (EscaperReadable), (), (), ())

protected:
    void Awake() override;
};
ENGINE_TYPE_NAME(EscaperBeSaveReadable, "Orvane.PlayStage.Role.EscaperBeSaveReadable")

}  // namespace Orvane::PlayStage::Role
