#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Role {

// The front through which the role, the attack and the buffs drive the skin's animator: bools and triggers
// named after the members below, and the states "AnyState" and "AnyMoveState".
// - Set with the skin (RoleBase::SetSkin); with no animator every call does nothing.
class AnimeState {
public:
    enum class AnyBool : std::int32_t { IsJump = 0, IsFall = 1, IsDizzy = 2 };
    enum class Trigger : std::int32_t { Attake = 0 };
    enum class Int : std::int32_t { WeaponType = 0 };
    enum class MoveType : std::int32_t { BeDrag = 0, Crawl = 1, Walk = 2, Run = 3, Rush = 4, Kneel = 5 };

    engine::Ref<RoleBase> role;
    engine::Ref<engine::Animator> anr;

    // "IsMove" = isOn; when it goes off, "AnyMoveState" is played.
    void SetMove(bool isOn);
    // The trigger named after t.
    void Set(Trigger t);
    // The bool named after state = isOn; when on, "AnyState" is played.
    void Set(AnyBool state, bool isOn);
    // The bool named after state = true; "AnyState" is played unless the bool of checkState is set.
    void Set(AnyBool state, AnyBool checkState);
    // "Is" + the member name = isOn; "AnyMoveState" is played either way.
    void Set(MoveType state, bool isOn);
    void Log(const char* text) const {}

    // Whether the animator's bool of state is set; false with no animator.
    bool Get(AnyBool state) const;
};

BOOST_DESCRIBE_ENUM(AnimeState::AnyBool, IsJump, IsFall, IsDizzy)
BOOST_DESCRIBE_ENUM(AnimeState::Trigger, Attake)
BOOST_DESCRIBE_ENUM(AnimeState::Int, WeaponType)
BOOST_DESCRIBE_ENUM(AnimeState::MoveType, BeDrag, Crawl, Walk, Run, Rush, Kneel)

}  // namespace Orvane::PlayStage::Role
