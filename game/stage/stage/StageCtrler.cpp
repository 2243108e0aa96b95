/*
 * Turns changes on key boxes, escape doors and role models into phase moves and the end of the
 * match. Init hooks the boxes, the doors and Start, and the role models are hooked only when Start
 * is raised. The handlers keep no count of their own: they write to the run-wide Stage::model()
 * and call the stage's GameEnd. The listening flags and the held models record what is subscribed,
 * so Dispose can take it back and may run twice.
 */
#include "game/stage/stage/StageCtrler.h"

#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "engine/base/Log.h"

namespace Orvane::PlayStage {

namespace {
using BoolHandler = Observable<bool>::Handler;
}

Stage::Ctrler::Ctrler(Stage& stage) : stage_(stage) {}

Stage::Ctrler::~Ctrler() { Dispose(); }

void Stage::Ctrler::Init() {
    ListenKeyBoxes(true);
    ListenEscapeDoors(true);
    // Off finds a handler by equality, so Dispose can bind the same method and object afresh
    // instead of keeping this one.
    Stage::ec0().On(Event::Start, Action::Bind<&Ctrler::OnStart>(*this));
    startListened_ = true;
}

void Stage::Ctrler::Dispose() {
    ListenKeyBoxes(false);
    ListenEscapeDoors(false);
    if (startListened_) Stage::ec0().Off(Event::Start, Action::Bind<&Ctrler::OnStart>(*this));
    startListened_ = false;
    if (player_) {
        player_->isDead.Off(BoolHandler::Bind<&Ctrler::On_playerEnd_VC>(*this));
        player_->isExit.Off(BoolHandler::Bind<&Ctrler::On_playerEnd_VC>(*this));
    }
    player_.reset();
    for (const auto& model : escapers_) {
        model->isExit.Off(BoolHandler::Bind<&Ctrler::On_escaper_VC>(*this));
        model->isHpZero.Off(BoolHandler::Bind<&Ctrler::On_escaper_VC>(*this));
    }
    // OnStart reads an empty list and a null player_ as "not subscribed yet", so both must be
    // reset along with the handlers.
    escapers_.clear();
}

// The boxes and doors that are gone took their handlers with them.
void Stage::Ctrler::ListenKeyBoxes(bool isOn) {
    // The flag makes a repeated call a no-op, which lets Dispose run after the rules have already
    // stopped listening in mid-match.
    if (keyBoxesListened_ == isOn) return;
    keyBoxesListened_ = isOn;
    for (const engine::Ref<KeyBox>& box : stage_.keyBoxes)
        if (box) box->isFinish.Listen(isOn, BoolHandler::Bind<&Ctrler::On_isFinish_VC>(*this));
}

void Stage::Ctrler::ListenEscapeDoors(bool isOn) {
    if (escapeDoorsListened_ == isOn) return;
    escapeDoorsListened_ = isOn;
    for (const engine::Ref<EscapeDoor>& door : stage_.escapeDoors)
        if (door) door->isOpen.Listen(isOn, BoolHandler::Bind<&Ctrler::On_isOpen_VC>(*this));
}

// ==== Start ====

void Stage::Ctrler::OnStart() {
    const Context& ctx = stage_.ctx;
    // Only a player on the escaper side ends the match alone. With a hunter as player, these rules
    // end it through the escaper count.
    if (ctx.player && ctx.player->lineup == Lineup::Escaper && ctx.player->model && !player_) {
        player_ = ctx.player->model;
        player_->isDead.On(BoolHandler::Bind<&Ctrler::On_playerEnd_VC>(*this));
        player_->isExit.On(BoolHandler::Bind<&Ctrler::On_playerEnd_VC>(*this));
    }
    if (!escapers_.empty()) return;  // a second Start of the same match subscribes nothing more
    for (const engine::Ref<RoleBase>& role : ctx.escapers) {
        if (!role || !role->model) {
            engine::Log::Error("[Stage] an escaper of the match has no role model; it is never counted");
            continue;
        }
        // A player who is also listed in ctx.escapers gets both handlers on isExit, so one exit
        // can reach GameEnd twice; GameEnd acts once in a match.
        escapers_.push_back(role->model);
        role->model->isExit.On(BoolHandler::Bind<&Ctrler::On_escaper_VC>(*this));
        role->model->isHpZero.On(BoolHandler::Bind<&Ctrler::On_escaper_VC>(*this));
    }
}

// ==== Ends ====

void Stage::Ctrler::On_playerEnd_VC(bool nv, bool) {
    if (nv) stage_.GameEnd();
}

void Stage::Ctrler::On_escaper_VC(bool, bool) { CountEscapers(); }

// Counts afresh instead of subtracting, so an escaper with both isExit and isHpZero set is missing
// only once, and one whose isHpZero goes back to false stands again. With three escapers, one gone
// and one at zero, alive is 1 and the match goes on. The count is stored before GameEnd, so
// handlers of End read the final number.
void Stage::Ctrler::CountEscapers() {
    int alive = 0;
    for (const auto& model : escapers_)
        if (!model->isExit.Value() && !model->isHpZero.Value()) ++alive;
    Stage::model().aliveEscapers.Value(alive);
    if (alive <= 0) stage_.GameEnd();
}

// ==== Keys and doors ====

void Stage::Ctrler::On_isFinish_VC(bool nv, bool) {
    if (!nv) return;
    Model& m = Stage::model();
    // With keyNeed 3 the count starts at 0; the first two finishes stop at the second check and
    // the third goes on to unlock the doors.
    if (m.gettedKey.Value() >= stage_.keyNeed) return;
    m.gettedKey.Value(m.gettedKey.Value() + 1);
    if (m.gettedKey.Value() < stage_.keyNeed) return;
    // Later finishes (the boxes that finish by themselves once the phase moves on) are not counted.
    ListenKeyBoxes(false);
    m.phase.Value(Phase::UnlockDoor);
    for (const engine::Ref<EscapeDoor>& door : stage_.escapeDoors)
        if (door) door->isEnable.Value(true);
}

// The first door that opens decides.
void Stage::Ctrler::On_isOpen_VC(bool, bool) {
    Stage::model().phase.Value(Phase::Escape);
    ListenEscapeDoors(false);
}

}  // namespace Orvane::PlayStage
