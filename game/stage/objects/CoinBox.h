#pragma once

#include "game/stage/objects/ItemReadable.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

namespace Orvane::PlayStage {

// A chest in the wings that escapers open by reading it: it plays its opening clip, takes no more readers and is
// gone openAnimeTime seconds later. Opening it gives nothing.
// - The pending removal is cleared when the box is destroyed before it.
// - Main thread only.
class CoinBox : public ItemReadable {
public:
    engine::Ref<engine::Animation> anm;  // may be none: the box then opens without a clip
    std::string openAnimeName;
    float openAnimeTime = 2;  // seconds from the end of the read to the removal

    std::string_view ClassName() const override { return "CoinBox"; }

    // Escapers of any status.
    bool InOutFilter(RoleBase& role, bool isEnter) override;
    void OnReadFinish() override;
    // True once read to the end.
    bool isOpened() const { return opened_; }

    BOOST_DESCRIBE_CLASS(CoinBox, (ItemReadable), (anm, openAnimeName, openAnimeTime), (), ())

protected:
    void OnDestroy() override;

private:
    bool opened_ = false;
    int removeTimer_ = -1;
};
ENGINE_TYPE_NAME(CoinBox, "Orvane.PlayStage.CoinBox")

}  // namespace Orvane::PlayStage
