/*
 * Hashes the course of a match into a digest and checks its rules as it goes. Attach subscribes to
 * the roles, doors and stage model; their handlers record each change the moment it happens, while
 * Step samples the whole state once per frame. Both feed Record, which folds the numbers into
 * hash_, and both report broken rules through Fault, which leaves the digest alone. Handlers reach
 * the trace through the shared box self_, held weakly, so they do nothing once it is destroyed.
 * Detach drops the Watch, which the per-role queries and most handlers depend on.
 */
#include "game/stage/trace/MatchTrace.h"

#include "game/stage/ai/Base.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Enum.h"

#include <fmt/format.h>

#include <cmath>

namespace Orvane::PlayStage {

namespace {

using Role::Status;

// FNV-1a, 64 bits.
constexpr std::uint64_t kHashSeed = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kHashPrime = 0x100000001b3ULL;

// What a record entry is, its first value.
enum Entry : std::int64_t {
    // The tag keeps entries of different kinds apart: at step 7, {12, 7, 3} for keys and {13, 7,
    // 3} for escapers standing hash differently. Changing a value here changes the digests, so
    // they no longer compare with ones saved before.
    kStep = 1,
    kRole = 2,
    kStageEvent = 10,
    kPhase = 11,
    kKeys = 12,
    kAlive = 13,
    kStatus = 14,
    kHp = 15,
    kDoor = 16,
};

// A length in whole centimetres.
std::int64_t Cm(float metres) { return std::llround(static_cast<double>(metres) * 100.0); }

// At most this many fault texts are kept; a broken rule usually breaks at every step after.
constexpr std::size_t kMaxFaults = 20;

}  // namespace

// Everything one recording subscribed, to be removed at Detach.
struct MatchTrace::Watch {
    // The shared model keeps status, HP and flags readable after the role's object is gone. The
    // handlers are stored because Off needs the ones given to On.
    struct Role {
        engine::Ref<RoleBase> role;
        engine::Ref<PlayStage::Role::Act::NavInputCtrler> nav;  // none for a role the player steers
        std::shared_ptr<PlayStage::Role::Model> model;
        std::string name;
        bool isHunter = false;
        IObservable<Status>::Handler onStatus;
        IObservable<std::int32_t>::Handler onHp;
    };
    struct Door {
        engine::Ref<EscapeDoor> door;
        IObservable<bool>::Handler onOpen;
    };

    engine::Ref<Stage> stage;
    int keyNeed = 0;
    std::vector<Role> roles;  // hunters, then escapers, each side in the stage's order
    std::vector<Door> doors;
    IObservable<Phase>::Handler onPhase;
    IObservable<int>::Handler onKeys;
    IObservable<int>::Handler onAlive;
};

// The box holds a plain pointer to this object, which is one reason the trace can be neither
// copied nor assigned.
MatchTrace::MatchTrace() : self_(std::make_shared<MatchTrace*>(this)), hash_(kHashSeed) {}

MatchTrace::~MatchTrace() {
    // Subscriptions go first; clearing the box then covers a callback that still holds it locked.
    Detach();
    *self_ = nullptr;
}

void MatchTrace::AttachToNextMatch() {
    // The callback may run after the trace is gone, hence the weak pointer. The attached_ test
    // makes two pending requests attach only once.
    Stage::RunWithStage(Stage::StageAction([weak = std::weak_ptr<MatchTrace*>(self_)](const engine::Ref<Stage>& s) {
        if (const auto self = weak.lock(); self && *self && !(*self)->attached_) (*self)->Attach(s);
    }));
}

// Does nothing for a null stage or while already attached. The hash, step count, faults and start
// and end times are not reset here, so a second recording on the same trace would continue the
// first one.
void MatchTrace::Attach(const engine::Ref<Stage>& stage) {
    if (attached_ || !stage) return;
    attached_ = true;
    watch_ = std::make_unique<Watch>();
    Watch& w = *watch_;
    w.stage = stage;
    w.keyNeed = stage->keyNeed;
    attachedAt_ = lastAt_ = Now();

    const std::weak_ptr<MatchTrace*> weak = self_;
    // Gives null once the trace is destroyed, so each handler tests it before use.
    const auto reach = [weak]() -> MatchTrace* {
        const auto self = weak.lock();
        return self ? *self : nullptr;
    };
    // Hunters come before escapers, and the resulting index goes into the record: with one hunter
    // and four escapers, the hunter is 0 and the escapers 1 to 4. The order must therefore stay
    // the same from run to run for digests to agree.
    for (const auto* side : {&stage->ctx.hunters, &stage->ctx.escapers})
        for (const engine::Ref<RoleBase>& role : *side) {
            if (!role || !role->model) continue;
            // This reference is good only within the iteration, since a later emplace_back may
            // move the elements. That is why the handlers capture an index.
            Watch::Role& r = w.roles.emplace_back();
            r.role = role;
            r.nav = role->Owner().GetComponent<PlayStage::Role::Act::NavInputCtrler>();
            r.model = role->model;
            r.name = role->model->identity;
            r.isHunter = role->isHunter();
            const std::size_t index = w.roles.size() - 1;
            r.onStatus = IObservable<Status>::Handler([reach, index](Status nv, Status ov) {
                if (MatchTrace* t = reach()) t->OnStatus(index, nv, ov);
            });
            r.onHp = IObservable<std::int32_t>::Handler([reach, index](std::int32_t nv, std::int32_t) {
                if (MatchTrace* t = reach()) t->Record({kHp, t->steps_, static_cast<std::int64_t>(index), nv});
            });
            r.model->status.On(r.onStatus);
            r.model->hp.On(r.onHp);
        }
    for (const engine::Ref<EscapeDoor>& door : stage->escapeDoors) {
        if (!door) continue;
        // Empty entries are skipped, so the index counts recorded doors: if the stage's first
        // entry is empty, its second door is 0 here.
        Watch::Door& d = w.doors.emplace_back();
        d.door = door;
        const std::size_t index = w.doors.size() - 1;
        d.onOpen = IObservable<bool>::Handler([reach, index](bool nv, bool) {
            if (MatchTrace* t = reach()) t->OnDoor(index, nv);
        });
        door->isOpen.On(d.onOpen);
    }
    Stage::Model& model = Stage::model();
    w.onPhase = IObservable<Phase>::Handler([reach](Phase nv, Phase ov) {
        if (MatchTrace* t = reach()) t->OnPhase(nv, ov);
    });
    w.onKeys = IObservable<int>::Handler([reach](int nv, int) {
        if (MatchTrace* t = reach()) t->OnKeys(nv);
    });
    w.onAlive = IObservable<int>::Handler([reach](int nv, int) {
        if (MatchTrace* t = reach()) t->OnAlive(nv);
    });
    model.phase.On(w.onPhase);
    model.gettedKey.On(w.onKeys);
    model.aliveEscapers.On(w.onAlive);
    // The stage's subscriptions last as long as the stage; the handlers find the trace gone or detached.
    for (const Stage::Event ev : {Stage::Event::Start, Stage::Event::End})
        Stage::On(ev, Stage::Action([reach, ev] {
                      // Detach does not remove these two, so without the attached_ test a later
                      // stage event would still alter the digest and the times.
                      if (MatchTrace* t = reach(); t && t->attached_) t->OnStageEvent(static_cast<int>(ev));
                  }));

    // Starting from the model's value keeps the door check right even before the first step.
    keys_ = keysAtStep_ = model.gettedKey.Value();
    // The opening entry holds the numbers of roles and doors and the keys needed, so matches with
    // a different set-up part from the first entry on.
    Record({kStageEvent, steps_, static_cast<std::int64_t>(Stage::Event::Init),
            static_cast<std::int64_t>(w.roles.size()), static_cast<std::int64_t>(w.doors.size()), w.keyNeed});
}

// Without a watch there is nothing to remove, so calling it again is harmless. Exited() and Dead()
// return 0 afterwards because they read through the watch, so take a summary before detaching; the
// digest, faults and times remain.
void MatchTrace::Detach() {
    if (!watch_) return;
    Watch& w = *watch_;
    for (Watch::Role& r : w.roles) {
        r.model->status.Off(r.onStatus);
        r.model->hp.Off(r.onHp);
    }
    // The watch does not own the doors, so one may already be gone with the scene; the role models
    // above are shared and need no such test.
    for (Watch::Door& d : w.doors)
        if (d.door) d.door->isOpen.Off(d.onOpen);
    Stage::Model& model = Stage::model();
    model.phase.Off(w.onPhase);
    model.gettedKey.Off(w.onKeys);
    model.aliveEscapers.Off(w.onAlive);
    watch_.reset();
    attached_ = false;
}

void MatchTrace::Step() {
    if (!watch_) return;
    const Watch& w = *watch_;
    // Counted before sampling, so a change that happens between two steps carries the number of
    // the earlier one: after step 7 and before step 8 it is recorded as 7.
    ++steps_;
    lastAt_ = Now();
    const Stage::Model& model = Stage::model();
    const int alive = model.aliveEscapers.Value();
    keysAtStep_ = model.gettedKey.Value();
    Record({kStep, steps_, static_cast<std::int64_t>(model.phase.Value()), keysAtStep_, alive});
    // Checked only from Start on, whereas OnAlive checks each change of the count whenever it
    // comes.
    if (Started() && alive != Recount())
        Fault(fmt::format("step {}: {} escaper(s) counted standing, {} by a recount", steps_, alive, Recount()));
    for (std::size_t i = 0; i < w.roles.size(); ++i) {
        const Watch::Role& r = w.roles[i];
        // A role that left play is switched off where it was; its object may be gone with the scene.
        const engine::Vector3 at = r.role ? r.role->GetTransform().Position() : engine::Vector3::zero;
        const int ai = AiState(i);
        // Positions are rounded to whole centimetres: 1.234 m is recorded as 123, so a smaller
        // drift shows only when it crosses a rounding boundary. A role whose object is gone is
        // recorded at 0, 0, 0.
        Record({kRole, static_cast<std::int64_t>(i), static_cast<std::int64_t>(r.model->status.Value()),
                r.model->hp.Value(), Cm(at.x), Cm(at.y), Cm(at.z), ai});
        if (!Ended()) continue;
        const PlayStage::Role::AI::Base* brain = r.nav ? r.nav->Ai() : nullptr;
        // State -1 (no AI) and 0 (idle) pass the first test. An AI that exists must also have
        // ended and have no return pending, so an idle state alone is not enough.
        if (ai > 0 || (brain && (!brain->isEnded() || brain->isReturnPending())))
            Fault(fmt::format("step {}: the AI of {} still runs after the end (state {}, {}, {})", steps_, r.name, ai,
                              brain && brain->isEnded() ? "ended" : "not ended",
                              brain && brain->isReturnPending() ? "a return pending" : "no return pending"));
    }
}

// With a Start at 10.0 and the last step at 12.5 this gives 2.5. An End at 70.0 fixes it at 60,
// however many steps follow.
double MatchTrace::Seconds() const {
    if (!Started()) return 0;
    return (Ended() ? endedAt_ : lastAt_) - startedAt_;
}

// Reads the flags as they are now, not as the last step saw them.
int MatchTrace::Exited() const {
    int n = 0;
    if (watch_)
        for (const Watch::Role& r : watch_->roles) n += r.model->isExit.Value() ? 1 : 0;
    return n;
}

int MatchTrace::Dead() const {
    int n = 0;
    if (watch_)
        for (const Watch::Role& r : watch_->roles) n += r.model->isDead.Value() ? 1 : 0;
    return n;
}

std::string MatchTrace::DigestHex() const { return fmt::format("{:016x}", hash_); }

// Status, HP and positions are read at the call, while the step number comes from the last Step,
// so the two can be a frame apart.
std::string MatchTrace::Describe() const {
    if (!watch_) return "not recording";
    const Stage::Model& model = Stage::model();
    std::string out = fmt::format("step {} ({:.2f} s): phase {}, keys {}/{}, standing {}", steps_, Seconds(),
                                  engine::EnumName(model.phase.Value()), model.gettedKey.Value(), watch_->keyNeed,
                                  model.aliveEscapers.Value());
    for (std::size_t i = 0; i < watch_->roles.size(); ++i) {
        const Watch::Role& r = watch_->roles[i];
        const engine::Vector3 at = r.role ? r.role->GetTransform().Position() : engine::Vector3::zero;
        out +=
            fmt::format("; {} {} hp {} at ({:.2f}, {:.2f}, {:.2f}) ai {}", r.name,
                        engine::EnumName(r.model->status.Value()), r.model->hp.Value(), at.x, at.y, at.z, AiState(i));
    }
    return out;
}

// Needs a watch and a valid index; its callers make sure of both. The -1 keeps a role without an
// AI apart from one in state 0.
int MatchTrace::AiState(std::size_t i) const {
    const Watch::Role& r = watch_->roles[i];
    const PlayStage::Role::AI::Base* brain = r.nav ? r.nav->Ai() : nullptr;
    return brain ? static_cast<int>(brain->CurrentState()) : -1;
}

// A change to the same status is refused too. An escaper cannot go straight from Alive to Dead:
// only Locking leads there.
bool MatchTrace::LegalStatusChange(bool isHunter, Status ov, Status nv) {
    if (isHunter)
        return (ov == Status::Alive && nv == Status::Knocked) || (ov == Status::Knocked && nv == Status::Alive);
    switch (ov) {
        case Status::Alive: return nv == Status::Knocked || nv == Status::Locking || nv == Status::Exited;
        // A knocked escaper crawls on: it may be caught, revived, or crawl out through the exit.
        case Status::Knocked: return nv == Status::Alive || nv == Status::BeDrag || nv == Status::Exited;
        case Status::BeDrag: return nv == Status::Locking || nv == Status::Knocked || nv == Status::Alive;
        case Status::Locking: return nv == Status::Alive || nv == Status::Dead;
        case Status::Dead:
        case Status::Exited: return false;
    }
    // Reached only by a value outside the listed statuses, which is treated as an illegal change.
    return false;
}

// ==== Recording ====

void MatchTrace::Record(std::initializer_list<std::int64_t> values) {
    // Each value goes in as eight bytes, lowest first: 258 feeds 2, 1 and six zeros, and an AI
    // state of -1 feeds eight 0xff bytes. Taking the bytes by shifting makes the digest
    // independent of the machine's byte order.
    for (const std::int64_t v : values) {
        // Unsigned, so that the shift brings in zeros and the multiplication below wraps around in
        // a defined way.
        auto bits = static_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) {
            // The byte is mixed in before the multiplication; the other order would be a different
            // hash.
            hash_ ^= bits & 0xffU;
            hash_ *= kHashPrime;
            bits >>= 8;
        }
    }
}

void MatchTrace::Fault(std::string text) {
    // Later texts are dropped, so a full list means at least 20 faults, not exactly 20.
    if (faults_.size() < kMaxFaults) faults_.push_back(std::move(text));
}

void MatchTrace::OnPhase(Phase nv, Phase ov) {
    Record({kPhase, steps_, static_cast<std::int64_t>(nv)});
    // Relies on the values of Phase rising in the order of play. An unchanged phase counts as a
    // fault as well.
    if (static_cast<int>(nv) <= static_cast<int>(ov))
        Fault(fmt::format("step {}: the phase went from {} to {}", steps_, engine::EnumName(ov), engine::EnumName(nv)));
}

void MatchTrace::OnKeys(int nv) {
    // Updated at once for the summary, while keysAtStep_ waits for the next Step because OnDoor
    // compares against it. With a need of 5, the fifth key passes and a sixth is a fault.
    keys_ = nv;
    Record({kKeys, steps_, nv});
    if (nv > watch_->keyNeed) Fault(fmt::format("step {}: {} keys taken of {} needed", steps_, nv, watch_->keyNeed));
}

void MatchTrace::OnAlive(int nv) {
    Record({kAlive, steps_, nv});
    // The recount reads the roles' flags at this moment, so a role's flag has to be set before the
    // count changes, or a fault is noted.
    if (nv != Recount())
        Fault(fmt::format("step {}: the count of escapers standing became {}, a recount gives {}", steps_, nv,
                          Recount()));
}

void MatchTrace::OnStatus(std::size_t role, Status nv, Status ov) {
    const Watch::Role& r = watch_->roles[role];
    // Recorded before it is judged, so an illegal change enters the digest like a legal one.
    Record({kStatus, steps_, static_cast<std::int64_t>(role), static_cast<std::int64_t>(nv)});
    if (!LegalStatusChange(r.isHunter, ov, nv))
        Fault(
            fmt::format("step {}: {} went from {} to {}", steps_, r.name, engine::EnumName(ov), engine::EnumName(nv)));
}

void MatchTrace::OnDoor(std::size_t door, bool nv) {
    // A closing door is recorded as 0 and not checked against the keys.
    Record({kDoor, steps_, static_cast<std::int64_t>(door), nv ? 1 : 0});
    // The keys as the last step left them: a door that opens sets off the rules (and through them the key boxes)
    // before this handler runs.
    if (nv && keysAtStep_ < watch_->keyNeed)
        Fault(fmt::format("step {}: escape door {} opened with {} of {} keys", steps_, door, keysAtStep_,
                          watch_->keyNeed));
}

void MatchTrace::OnStageEvent(int ev) {
    Record({kStageEvent, steps_, ev});
    // Only the first Start and the first End set the times; a repeated event is still recorded but
    // leaves Seconds() as it was.
    if (ev == static_cast<int>(Stage::Event::Start) && !Started()) startedAt_ = Now();
    if (ev == static_cast<int>(Stage::Event::End) && !Ended()) endedAt_ = Now();
}

// Uses the flags, not the status: of four escapers with one gone and one at HP 0, two are counted.
// Needs a watch, which its callers have while attached.
int MatchTrace::Recount() const {
    int n = 0;
    for (const Watch::Role& r : watch_->roles)
        if (!r.isHunter && !r.model->isExit.Value() && !r.model->isHpZero.Value()) ++n;
    return n;
}

// The same game clock that Autoplay uses for the road, so both limits are measured alike.
double MatchTrace::Now() const { return engine::Time::Now(); }

}  // namespace Orvane::PlayStage
