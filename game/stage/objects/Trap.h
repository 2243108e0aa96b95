#pragma once

#include "game/stage/objects/ItemPR.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage {

// The hunter's trap on the ground. An escaper stepping into its pick range is hurt and, still standing, held fast;
// a hunter reading it takes it back (1 s), an escaper reading it disarms it (3 s). Either way the trap goes.
// - Once it is going (stepped on or read to the end) it takes no pick and no read: a read running then ends at once
//   and every role in its read range is let out, so no role goes on reading an object that is removed.
// - Main thread only.
class Trap : public ItemPR {
public:
    static constexpr int DAMAGE = 33;  // HP an escaper loses stepping on it
    static constexpr float HUNTER_READ_TIME = 1;
    static constexpr float ESCAPER_READ_TIME = 3;

    std::string_view ClassName() const override { return "Trap"; }

    // Anyone, until the trap is going.
    bool InOutFilter(RoleBase& role, bool isEnter) override { return !removed_; }
    // The base start; the read time then follows the reader's side.
    bool StartRead(RoleBase& role) override;
    void OnReadFinish() override;
    void OnRolePick(RoleBase& role) override;
    // True once it was stepped on or read to the end (its object goes at the end of the frame).
    bool isRemoved() const { return removed_; }

    BOOST_DESCRIBE_CLASS(Trap, (ItemPR), (), (), ())

private:
    // Ends a running read, lets every role in range out, switches the read range off and removes the object.
    void Remove();

    bool removed_ = false;
};
ENGINE_TYPE_NAME(Trap, "Orvane.PlayStage.Trap")

}  // namespace Orvane::PlayStage
