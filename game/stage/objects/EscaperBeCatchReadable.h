#pragma once

#include "game/stage/objects/EscaperReadable.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage::Role {

// Read by the hunter: a finished read makes the hunter drag the owner, and the range stays off until the owner
// has stood up and fallen again.
class EscaperBeCatchReadable : public EscaperReadable {
public:
    std::string_view ClassName() const override { return "EscaperBeCatchReadable"; }
    // Hunters only.
    bool InOutFilter(RoleBase& role, bool isEnter) override;
    void OnReadFinish() override;

    BOOST_DESCRIBE_CLASS(EscaperBeCatchReadable, (EscaperReadable), (), (), ())

protected:
    void Awake() override;
};
ENGINE_TYPE_NAME(EscaperBeCatchReadable, "Orvane.PlayStage.Role.EscaperBeCatchReadable")

}  // namespace Orvane::PlayStage::Role
