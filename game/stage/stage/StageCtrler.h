#pragma once

#include "game/stage/stage/Stage.h"

#include <memory>
#include <vector>

namespace Orvane::PlayStage {

namespace Role {
class Model;
}

// The rules of one match: counts the keys to keyNeed (then the escape doors are enabled), moves the phase on
// when the first escape door opens, keeps the count of escapers still standing and ends the match when the
// player escaper dies or leaves, or when no escaper stands.
// - Made and owned by the stage's Init; Init subscribes to the key boxes, the escape doors and Start, Start to
//   the escapers' models. Dispose (also on destruction) removes every one of those subscriptions, from the
//   objects and models that still live, so nothing of a match reaches a stage that has gone.
// - Main thread only.
class Stage::Ctrler {
public:
    explicit Ctrler(Stage& stage);
    Ctrler(const Ctrler&) = delete;
    Ctrler& operator=(const Ctrler&) = delete;
    ~Ctrler();

    // Subscribes, without an initial call, to every key box's isFinish, every escape door's isOpen and Start.
    void Init();
    // Removes every subscription of the match; harmless twice.
    void Dispose();

private:
    void OnStart();
    void On_isFinish_VC(bool nv, bool ov);
    void On_isOpen_VC(bool nv, bool ov);
    void On_playerEnd_VC(bool nv, bool ov);
    void On_escaper_VC(bool nv, bool ov);
    void ListenKeyBoxes(bool isOn);
    void ListenEscapeDoors(bool isOn);
    void CountEscapers();

    Stage& stage_;  // the owner
    bool keyBoxesListened_ = false;
    bool escapeDoorsListened_ = false;
    bool startListened_ = false;
    // The models subscribed at Start, held so the subscriptions can be removed whoever else still holds them.
    std::shared_ptr<Role::Model> player_;
    std::vector<std::shared_ptr<Role::Model>> escapers_;
};

}  // namespace Orvane::PlayStage
