/*
 * Turns enum members into the animator's parameter names, so renaming a member changes the
 * parameter it drives. Each bool setter writes its parameter first and only then plays a state.
 */
#include "game/stage/role/AnimeState.h"

#include "engine/reflect/Enum.h"

#include <array>
#include <string>

namespace Orvane::PlayStage::Role {

namespace {

constexpr const char* kAnyState = "AnyState";
constexpr const char* kAnyMoveState = "AnyMoveState";

// "IsBeDrag" ... "IsKneel", made once.
const std::string& MoveBool(AnimeState::MoveType state) {
    // Built on the first call and indexed by enum value, so Run (3) gives "IsRun". The size must
    // cover the highest value, as the filling loop does not check its index.
    static const std::array<std::string, 6> names = [] {
        std::array<std::string, 6> made;
        for (const auto& member : engine::EnumMembers<AnimeState::MoveType>())
            made[static_cast<std::size_t>(member.value)] = std::string("Is") + std::string(member.name);
        return made;
    }();
    return names.at(static_cast<std::size_t>(state));
}

}  // namespace

void AnimeState::SetMove(bool isOn) {
    if (!anr) return;
    anr->SetBool("IsMove", isOn);
    if (!isOn) anr->Play(kAnyMoveState);
}

void AnimeState::Set(Trigger t) {
    if (anr) anr->SetTrigger(engine::FindEnumName(t));
}

void AnimeState::Set(AnyBool state, bool isOn) {
    if (!anr) return;
    anr->SetBool(engine::FindEnumName(state), isOn);
    if (isOn) anr->Play(kAnyState);
}

void AnimeState::Set(AnyBool state, AnyBool checkState) {
    if (!anr) return;
    anr->SetBool(engine::FindEnumName(state), true);
    // Read after the write above: if both arguments are the same member, its bool is already true
    // and nothing is played.
    if (!anr->GetBool(engine::FindEnumName(checkState))) anr->Play(kAnyState);
}

void AnimeState::Set(MoveType state, bool isOn) {
    if (!anr) return;
    anr->SetBool(MoveBool(state), isOn);
    anr->Play(kAnyMoveState);
}

bool AnimeState::Get(AnyBool state) const { return anr && anr->GetBool(engine::FindEnumName(state)); }

}  // namespace Orvane::PlayStage::Role
