#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace Orvane::PlayStage {
class RoleBase;
namespace Role {
class Model;
namespace Act {
class NavInputCtrler;
}
}  // namespace Role
}  // namespace Orvane::PlayStage

namespace Orvane::PlayStage::Role::AI {

// A wandering driver of a navigation input, for trying a level by hand (the game itself never makes one): at once
// and then every 3 to 5 s it sends the role to a random point within the stage's play area (`Stage::sceneArea`), and
// an escaper jumps every 3 to 10 s. It stops when the role dies or leaves, when the stage goes, or with Stop.
class RandomAI {
public:
    RandomAI(const engine::Ref<Act::NavInputCtrler>& nav, const engine::Ref<RoleBase>& role);
    ~RandomAI();
    RandomAI(const RandomAI&) = delete;
    RandomAI& operator=(const RandomAI&) = delete;

    // Stops both timers and every subscription; a second call does nothing.
    void Stop();
    bool isRunning() const { return running_; }

private:
    void Move();
    void JumpLater();
    void OnRoleGone(const bool& nv, const bool& ov);

    engine::Ref<Act::NavInputCtrler> nav_;
    engine::Ref<RoleBase> role_;
    std::shared_ptr<Role::Model> model_;  // subscribed to, kept so that Stop can unsubscribe
    int moveTimer_ = -1;
    int jumpTimer_ = -1;
    bool running_ = false;
};

}  // namespace Orvane::PlayStage::Role::AI
