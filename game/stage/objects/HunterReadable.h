#pragma once

#include "game/stage/objects/ItemReadable.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

namespace Orvane::PlayStage::Role {

// A readable object of a scene that escapers open; it vanishes openAnimeTime seconds after it is opened.
class HunterReadable : public ItemReadable {
public:
    std::string openAnimeName;  // not read by the code
    float openAnimeTime = 2;    // seconds from the finished read to the object's removal

    std::string_view ClassName() const override { return "HunterReadable"; }
    // Escapers only.
    bool InOutFilter(RoleBase& role, bool isEnter) override;
    void OnReadFinish() override;

    BOOST_DESCRIBE_CLASS(HunterReadable, (ItemReadable), (openAnimeName, openAnimeTime), (), ())

protected:
    void OnDestroy() override;

private:
    int removeTimer_ = -1;
};
ENGINE_TYPE_NAME(HunterReadable, "Orvane.PlayStage.Role.HunterReadable")

}  // namespace Orvane::PlayStage::Role
