/*
 * Keeps the model on the stage in step with two saved values: the role in use and that role's
 * skin. Awake subscribes to the role; a role change moves the skin subscription to the new role,
 * and a skin change rebuilds the model through ShowSkin. OnDestroy undoes both subscriptions.
 * Dragging only turns the parent transform, and ShowSkin sets that turn back.
 */
#include "game/screens/home/Home.h"

#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ModelRole.h"
#include "game/shell/model/RoleMgr.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/core/res/ResMgr.h"
#include "framework/core/util/Util.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Quaternion.h"

#include <algorithm>

namespace Orvane::HomeScene {

namespace {

constexpr const char* kSkinFolder = "Prefab/Home/Role/Skin/";
constexpr const char* kDefaultSkin = "default";

}  // namespace

void Home::Awake() {
    instance_ = engine::Ref<Home>(*this);
    Listen(true);
}

void Home::Start() {
    UIFunctionRealization::ReadJsonInit();
    UIFunctionRealization::InitialJudgeCamp();
}

void Home::OnDestroy() {
    // Another Home may have taken over instance_ by now; its entry must stay.
    if (instance_ == engine::Ref<Home>(*this)) instance_ = {};
    Listen(false);
    FollowSkin(false);
}

void Home::Listen(bool isOn) {
    if (!FrameworkFacade<GameMgr>::HasInstance()) return;  // the scene started on its own
    engine::Ref<GameMgr> game = FrameworkFacade<GameMgr>::Instance();
    if (engine::Ref<InputModule::InputBase> input = game->input()) {
        input->Owner().SetActive(isOn);
        input->listener().Listen(isOn, *this);
    }
    game->data().usingRoleId.ListenAndInit(isOn,
                                           IObservable<std::string>::Handler::Bind<&Home::On_usingRoleId_VC>(*this));
}

void Home::On_usingRoleId_VC(std::string nv, std::string) {
    // FollowSkin works on the current roleModel, so the old role must be released before roleModel
    // changes. Otherwise its handler would stay registered and a skin change of that role would
    // redraw the stage.
    FollowSkin(false);
    const auto& models = Role::Mgr::myModels();
    const auto found = models.find(nv);
    roleModel = found == models.end() ? nullptr : found->second;
    FollowSkin(true);
}

void Home::FollowSkin(bool isOn) {
    if (!roleModel) return;
    roleModel->data->useSkinId().ListenAndInit(isOn,
                                               IObservable<std::string>::Handler::Bind<&Home::On_useSkinId_VC>(*this));
}

void Home::On_useSkinId_VC(std::string nv, std::string) { ShowSkin(nv); }

void Home::Start_Demo() {
    if (roleModel) ShowSkin(roleModel->data->useSkinId().Value());
}

void Home::ShowSkin(const std::string& skinId) {
    if (!roleMeshRoot || !roleModel) return;
    // The old model goes first, so a skin that fails to load leaves the stage empty.
    Util::DestoryAllChild(roleMeshRoot->Owner());
    // The saved skin builds a resource path: only a skin of the role's configuration may do so.
    const auto& skins = roleModel->config->skinIds;
    std::string shown = skinId;
    if (std::find(skins.begin(), skins.end(), skinId) == skins.end()) {
        engine::Log::Error("home: role [{}] has no skin [{}], showing [{}]", roleModel->config->id, skinId,
                           kDefaultSkin);
        shown = kDefaultSkin;
    }
    // Role id H1001 with skin 1002 loads "Prefab/Home/Role/Skin/H1001/1002".
    engine::Ref<engine::SceneObject> model =
        MgrBase::ResMgr::LoadInstan(kSkinFolder + roleModel->config->id + "/" + shown);
    if (model) Util::SetParent001(model, roleMeshRoot);
    roleMeshRoot->LocalRotation(engine::Quaternion::identity);
}

void Home::OnInputMove(engine::Vector2 delta) {
    // With rotScale 1, a delta.x of 10 turns the model by -10 degrees about y.
    if (roleMeshRoot) roleMeshRoot->Rotate(engine::Vector3(0, -rotScale * delta.x, 0));
}

}  // namespace Orvane::HomeScene
