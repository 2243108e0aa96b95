#pragma once

#include "game/stage/build/Context.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::PlayStage {

class Stage;
namespace Role {
class Model;
}

// Makes the role objects of a match in the play scene (hunters first, then escapers, each side on a circle
// around its start point), dresses them in their skins and starts the stage on them.
// - Every role and skin template is loaded before anything is made or removed: when one cannot be loaded the
//   build logs which, makes nothing, leaves the scene as it was and reports the failure, so no half-built match
//   ever starts.
// - Main thread only; one-shot.
class BuildCtrler {
public:
    // The role models of a match (InitCtrler makes them).
    struct Config {
        std::vector<std::shared_ptr<Role::Model>> escapers;  // 4 in a match
        std::vector<std::shared_ptr<Role::Model>> hunters;   // 1 in a match
        std::shared_ptr<Role::Model> player;                 // also an element of its side's array
    };

    static constexpr const char* AI_PATH = "Prefab/Stage/Role/AI";
    static constexpr const char* PLAYER_PATH = "Prefab/Stage/Role/Player";
    static constexpr const char* SKIN_PATH = "Prefab/Stage/Role/Skin/";  // + role id + "/" + skin id

    // Makes the roles of cfg in the stage's scene and calls stage.Init with them; true when the match started.
    // False, with an error logged, when a role or skin template cannot be loaded (nothing made, nothing
    // removed, the stage not started). MissingObject without a stage, InvalidArgument for a model that is null.
    static bool Build(const Config& cfg, const engine::Ref<Stage>& stage);

    // Where model i of a side of n stands: on the horizontal circle of radius n x 0.5 around point, at the angle
    // 5 degrees + 360 degrees x i / n.
    static engine::Vector3 CirclePoint(engine::Vector3 point, int i, int n);

    // When set, the player's role is played by the game's AI as well (an autoplayed match): it keeps the
    // player's template, HUD and camera, and gets a navigation input (with the AI template's settings) that
    // becomes its input and runs its side's AI from the stage's Start. Read by every Build; off by default.
    static inline bool aiPlaysPlayer = false;
    // The path of a model's skin template.
    static std::string SkinPath(const Role::Model& model);
};

}  // namespace Orvane::PlayStage
