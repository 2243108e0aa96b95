/*
 * Takes a match from the loaded play scene to its teardown on behalf of the game manager.
 * StartStage sets the physics rules, finds the current stage and starts it either on the roles
 * found in the scene or through InitCtrler and BuildCtrler. ListenStageEnd subscribes in the
 * stage's run-wide event centres, so it needs no stage at the time of the call. Teardown empties
 * those centres, so the subscription has to be made again for the next match.
 */
#include "game/stage/stage/StageEntry.h"

#include "game/stage/build/BuildCtrler.h"
#include "game/stage/build/InitCtrler.h"
#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/shell/startup/GameMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Enum.h"

#include <exception>
#include <string>
#include <utility>

namespace Orvane::PlayStage {

namespace {

// Depth first, children in sibling order: the order the scene lists them in.
void CollectRoles(const engine::Transform& node, std::vector<engine::Ref<RoleBase>>& out) {
    // A node's own roles come before those of its children. The order matters, because
    // SceneContext gives the hunter's and the player's place to the first match.
    for (const engine::Ref<RoleBase>& role : node.Owner().GetComponents<RoleBase>()) out.push_back(role);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectRoles(*node.Child(i), out);
}

}  // namespace

void StageEntry::ApplyPhysicsRules(engine::PhysicsWorld& world) {
    world.TriggersMeetTriggers(false);
    world.TreesMeetThemselves(false);
    world.ControllersBlockEachOther(false);
}

Context StageEntry::SceneContext() {
    std::vector<engine::Ref<RoleBase>> roles;
    for (const engine::Ref<engine::SceneObject>& root : engine::Engine::Current().Scenes().ActiveScene().RootObjects())
        CollectRoles(root->GetTransform(), roles);
    Context ctx;
    for (const engine::Ref<RoleBase>& role : roles) {
        // Tested before the lists are filled, so a hunter without a model does not take up the
        // single hunter place.
        if (!role->model) {
            engine::Log::Warning("[PlayStage] the role [{}] in the scene has no model; it takes no part",
                                 role->Owner().Name());
            continue;
        }
        // Hunter A, escaper B, hunter C in scene order give hunters {A} and escapers {B, C}.
        if (role->isHunter() && ctx.hunters.empty())
            ctx.hunters.push_back(role);
        else
            ctx.escapers.push_back(role);
        // The player stays in its list as well; ctx.player only points out one of the roles
        // already sorted.
        if (role->isPlayer && !ctx.player) ctx.player = role;
    }
    if (ctx.player) ctx.uiInput = ctx.player->Owner().GetComponent<Role::Act::UIInputCtrler>();
    return ctx;
}

void StageEntry::StartStage(const std::shared_ptr<GameStartConfig>& config) {
    // NOTE: the registry is not cleared here: the roles and objects of the scene just loaded have registered
    // their colliders already, and what the last match left went with its scene (see Teardown).
    ApplyPhysicsRules(engine::PhysicsWorld::Current());
    engine::Ref<Stage> stage = Stage::Instance();
    if (!stage) {
        engine::Log::Warning("[PlayStage] the play scene has no stage; no match starts");
        return;
    }
    // A null config is a valid request: it plays the roles placed in the scene.
    if (!config) {
        stage->Init(SceneContext());
        engine::Log::Info("[PlayStage] stage started on the scene's roles");
        return;
    }
    bool built = false;
    try {
        // A throw from either step leaves built false, so an exception and a plain refusal take
        // the same way home below.
        built = BuildCtrler::Build(InitCtrler::Init(config), stage);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    if (!built) {
        // A match that cannot be built whole is not played: the player goes back to the home page.
        engine::Log::Error("[PlayStage] the match could not be built; going home");
        // Without a game manager there is no home to go to, and the logged error is all that
        // happens.
        if (FrameworkFacade<GameMgr>::HasInstance()) FrameworkFacade<GameMgr>::Instance()->GotoHome();
        return;
    }
    engine::Log::Info("[PlayStage] stage started");
}

void StageEntry::ListenStageEnd(StageEndHandler handler) {
    if (!handler) return;
    // The context is read when End is raised, not here, so a handler may subscribe before the
    // match has its roles.
    Stage::On(Stage::Event::End, Stage::StageAction([handler = std::move(handler)](const engine::Ref<Stage>& stage) {
                  if (!stage || !stage->ctx.player || !stage->ctx.player->model) {
                      engine::Log::Warning("[PlayStage] the match ended without a player role; no status reported");
                      return;
                  }
                  handler(engine::EnumName(stage->ctx.player->model->status.Value()));
              }));
}

// Has to run before the next play scene loads: its roles register their colliders while loading,
// and a later Clear would drop them.
void StageEntry::Teardown() {
    ColliderMgr::Instance().Clear();
    Stage::model().ClearAll();
    Stage::ClearEvents();
}

}  // namespace Orvane::PlayStage
