/*
 * Turns the role models of a match into objects in the scene and hands them to the stage. Build
 * checks the models, loads the templates, clears demo roles, then places hunters and escapers into
 * one Context that Stage::Init receives last. A bad argument throws, while a template that fails
 * to load gives false; both happen before the scene is touched. Skins are looked up by the path
 * SkinPath gives, so loading and placing must compute the same one.
 */
#include "game/stage/build/BuildCtrler.h"

#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataRole.h"
#include "framework/core/res/ResMgr.h"
#include "framework/core/util/Util.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <numbers>

namespace Orvane::PlayStage {

namespace {

constexpr const char* kRoleLayer = "RoleLight";

// The templates of one build, all loaded before anything is made.
struct Templates {
    engine::Ref<RoleBase> ai;
    engine::Ref<RoleBase> player;
    std::map<std::string, engine::Ref<engine::SceneObject>> skins;  // by path
};

// The role template at path; none, logged, when it cannot be loaded or carries no role.
engine::Ref<RoleBase> LoadRole(const char* path) {
    engine::Ref<engine::SceneObject> pfb = MgrBase::ResMgr::Load(path);
    if (!pfb) {
        engine::Log::Error("[Load][Error]{}", path);
        return {};
    }
    engine::Ref<RoleBase> role = pfb->GetComponent<RoleBase>();
    if (!role) engine::Log::Error("[PlayStage.Build] the role template [{}] carries no role", path);
    return role;
}

// Every template the models need, or nullopt with each missing one logged.
bool LoadTemplates(const std::vector<const std::vector<std::shared_ptr<Role::Model>>*>& sides, Templates& out) {
    bool whole = true;
    out.ai = LoadRole(BuildCtrler::AI_PATH);
    out.player = LoadRole(BuildCtrler::PLAYER_PATH);
    // Both role templates are required, even when the match would use just one of them.
    whole = out.ai && out.player;
    // The loop goes on after a failure, so one run logs all the missing skins.
    for (const auto* side : sides) {
        for (const auto& model : *side) {
            const std::string path = BuildCtrler::SkinPath(*model);
            if (out.skins.contains(path)) continue;
            engine::Ref<engine::SceneObject> skin = MgrBase::ResMgr::Load(path);
            if (!skin) {
                engine::Log::Error("[Load][Error]{}", path);
                whole = false;
            }
            // A failed load is stored too, as an empty entry, so a path shared by several models
            // is tried and logged once.
            out.skins.emplace(path, skin);
        }
    }
    return whole;
}

// The demo roles a stage scene carries in its own context go, when the camera rig is nested (the editor's
// layout); the rig moves to the scene's root first.
void RemoveDemoRoles(Stage& stage) {
    if (!stage.fCamera) return;
    engine::Ref<engine::Transform> rig = stage.fCamera->GetTransform().Parent();
    // A rig without a parent, or whose parent is at the root, means the scene isn't nested that
    // way: the roles in its context are left alone.
    if (!rig || !rig->Parent()) return;
    rig->SetParent({}, true);
    for (const auto* side : {&stage.ctx.escapers, &stage.ctx.hunters})
        for (const engine::Ref<RoleBase>& role : *side)
            if (role) engine::Destroy(engine::Ref<engine::SceneObject>(role->Owner()));
}

// An autoplayed player's role: a navigation input like the AI template's, added after the template's own
// components, so that it starts after the touch input and becomes the role's input.
void AddNavInput(RoleBase& role, const engine::Ref<RoleBase>& aiTemplate) {
    engine::Ref<Role::Act::NavInputCtrler> nav = role.Owner().AddComponent<Role::Act::NavInputCtrler>();
    nav->role = engine::Ref<RoleBase>(role);
    nav->cc = role.Owner().GetComponent<engine::CharacterController>();
    // Without such a component on the AI template, the new input keeps its own default lerp.
    if (engine::Ref<Role::Act::NavInputCtrler> like = aiTemplate->Owner().GetComponent<Role::Act::NavInputCtrler>())
        nav->lerp = like->lerp;
}

}  // namespace

engine::Vector3 BuildCtrler::CirclePoint(engine::Vector3 point, int i, int n) {
    // Keeps the division by n below from meeting zero.
    if (n <= 0) throw engine::InvalidArgument(fmt::format("PlayStage.BuildCtrler: a side of [{}] roles", n));
    const double r = n * 0.5;
    // The 360.0 makes the division floating-point. For n = 4 and i = 1 the radius is 2 and the
    // angle 95 degrees, about -0.17 in x and 1.99 in z from the point.
    const double angle = (5.0 + 360.0 * i / n) * std::numbers::pi / 180.0;
    return {point.x + static_cast<float>(r * std::cos(angle)), point.y,
            point.z + static_cast<float>(r * std::sin(angle))};
}

std::string BuildCtrler::SkinPath(const Role::Model& model) {
    // A model without data gives an empty skin id, so the path then ends in "/". The config is
    // dereferenced unchecked and must be set.
    const std::string skinId = model.data ? model.data->useSkinId().Value() : std::string();
    return std::string(SKIN_PATH) + model.config->id + "/" + skinId;
}

bool BuildCtrler::Build(const Config& cfg, const engine::Ref<Stage>& stage) {
    if (!stage) throw engine::MissingObject("PlayStage.BuildCtrler: Build needs a stage");
    // Must precede the loading, which dereferences each model to get its skin path.
    for (const auto* side : {&cfg.hunters, &cfg.escapers})
        for (const auto& model : *side)
            if (!model) throw engine::InvalidArgument("PlayStage.BuildCtrler: a side holds no model");

    Templates pfbs;
    if (!LoadTemplates({&cfg.hunters, &cfg.escapers}, pfbs)) {
        engine::Log::Error("[PlayStage.Build] a role or skin template cannot be loaded; the match is not built");
        return false;
    }

    Context context;
    const int roleMask = engine::SceneObject::NameToLayer(kRoleLayer);
    // Runs only once the templates are loaded, so a failed build leaves the demo roles in place.
    RemoveDemoRoles(*stage);

    const auto place = [&](const std::vector<std::shared_ptr<Role::Model>>& models, engine::Vector3 point,
                           std::vector<engine::Ref<RoleBase>>& out) {
        const int n = static_cast<int>(models.size());
        for (int i = 0; i < n; ++i) {
            const std::shared_ptr<Role::Model>& model = models[static_cast<std::size_t>(i)];
            // Compared by pointer: the player must be the very object in its side's list, not an
            // equal copy. With no player set, nothing matches, since null models were refused
            // above, and every role uses the AI template.
            const bool isPlayer = model == cfg.player;
            engine::Ref<RoleBase> role = MgrBase::ResMgr::Instan(isPlayer ? pfbs.player : pfbs.ai);
            role->isPlayer = isPlayer;
            if (isPlayer) context.player = role;
            if (isPlayer && aiPlaysPlayer) AddNavInput(*role, pfbs.ai);
            // The lookup finds its entry because LoadTemplates stored one for each model's path.
            engine::Ref<engine::SceneObject> skin = MgrBase::ResMgr::Instan(pfbs.skins.at(SkinPath(*model)));
            // A layer result of zero or below leaves the skin on the layers it was loaded with.
            if (roleMask > 0) Util::SetLayerAllChild(engine::Ref<engine::Transform>(skin->GetTransform()), roleMask);
            role->SetSkin(engine::Ref<engine::Transform>(skin->GetTransform()));
            role->GetTransform().Position(CirclePoint(point, i, n));
            // The model is handed over last, when the role already has its skin, its position and,
            // if autoplayed, its navigation input.
            role->OnCreate(model);
            out.push_back(role);
        }
    };
    // A stage without a start point uses the origin for that side.
    const engine::Vector3 hunterPoint = stage->hunterPoint ? stage->hunterPoint->Position() : engine::Vector3::zero;
    const engine::Vector3 escaperPoint = stage->escaperPoint ? stage->escaperPoint->Position() : engine::Vector3::zero;
    place(cfg.hunters, hunterPoint, context.hunters);
    place(cfg.escapers, escaperPoint, context.escapers);

    if (context.player) context.uiInput = context.player->Owner().GetComponent<Role::Act::UIInputCtrler>();
    stage->Init(std::move(context));
    return true;
}

}  // namespace Orvane::PlayStage
