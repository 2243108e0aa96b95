#pragma once

#include "game/stage/role/Status.h"
#include "game/stage/stage/Phase.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::PlayStage {

class Stage;
class RoleBase;

// The record of one match, from the moment it is set up to its end: what happened (stage events, phase, keys,
// escapers standing, status and HP changes, doors opening), and at every step (frame) the phase, the counts and
// each role's status, HP, position (to the centimetre) and AI state. It keeps no copy of the record, only its
// 64-bit hash (the digest) and the few counts a summary needs; two runs of one match give the same digest, and a
// difference anywhere in the record gives another.
// While it records it checks the rules of a match and keeps a text for each one broken (Faults):
// - the phase only moves forward; the keys never pass the stage's keyNeed; an escape door opens only once the
//   last key is taken;
// - the count of escapers standing equals a recount of the escapers that neither left nor fell to HP 0, after
//   every change of it and at every step;
// - every status change is one a role can make, and Dead and Exited are final;
// - after the end, every AI has ended at every step: idle (state key 0), its loop gone, no delayed return
//   pending, so no AI step and no AI time-out runs once the match is over.
// - Main thread only. Attach once; the trace lets go of everything when it is destroyed (or at Detach).
class MatchTrace {
public:
    MatchTrace();
    ~MatchTrace();
    MatchTrace(const MatchTrace&) = delete;
    MatchTrace& operator=(const MatchTrace&) = delete;

    // Records the match of the next Init of a stage (at once when a match is set up already).
    void AttachToNextMatch();
    // Records the match set up on stage (its Init has run).
    void Attach(const engine::Ref<Stage>& stage);
    // Stops recording and removes every subscription the trace made. Also done by the destructor.
    void Detach();

    // One step: samples the match as it stands after a frame. Nothing before Attach or after Detach.
    void Step();

    bool Attached() const { return attached_; }
    bool Started() const { return startedAt_ >= 0; }
    bool Ended() const { return endedAt_ >= 0; }
    // Game seconds from the stage's Start to its End (to the last step while it runs; 0 before Start).
    double Seconds() const;
    int Steps() const { return steps_; }
    int Keys() const { return keys_; }
    int Exited() const;
    int Dead() const;
    std::uint64_t Digest() const { return hash_; }
    // The digest as 16 lowercase hexadecimal digits.
    std::string DigestHex() const;
    const std::vector<std::string>& Faults() const { return faults_; }
    // The rules' summary of the last steps, for a failure message: phase, keys, standing, each role.
    std::string Describe() const;

    // True when a role may go from status ov to nv (an escaper: knocked, dragged, locked, revived, killed while
    // locked, leaving; a hunter: kneeling and back).
    static bool LegalStatusChange(bool isHunter, Role::Status ov, Role::Status nv);

private:
    struct Watch;  // the subscriptions of one recording

    void Record(std::initializer_list<std::int64_t> values);
    void Fault(std::string text);
    void OnPhase(Phase nv, Phase ov);
    void OnKeys(int nv);
    void OnAlive(int nv);
    void OnStatus(std::size_t role, Role::Status nv, Role::Status ov);
    void OnDoor(std::size_t door, bool nv);
    void OnStageEvent(int ev);
    int Recount() const;
    // The AI state key of role i, -1 while it has no AI.
    int AiState(std::size_t i) const;
    double Now() const;

    std::unique_ptr<Watch> watch_;
    std::shared_ptr<MatchTrace*> self_;  // what the stage's and the model's handlers reach the trace through
    std::uint64_t hash_;
    std::vector<std::string> faults_;
    bool attached_ = false;
    int steps_ = 0;
    int keys_ = 0;
    int keysAtStep_ = 0;  // the keys when the last step was sampled
    double attachedAt_ = 0;
    double startedAt_ = -1;
    double endedAt_ = -1;
    double lastAt_ = 0;
};

}  // namespace Orvane::PlayStage
