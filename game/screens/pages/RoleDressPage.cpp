/*
 * Handles the choice of role and skin in two stages. Clicks on the lists move the selection
 * (m_CurRoleData, m_SkinData) and the preview; FightBtn or the reward video's callback copies the
 * selection into the atPresent_ members, the pending choice. Closing runs ExitEstimate, which
 * compares the pending path with the one recorded at opening and, if they differ, updates the
 * shared values, the saved text and the home scene's model.
 */
#include "game/screens/pages/RoleDressPage.h"

#include "game/screens/home/ComponentExtend.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/common/UIName.h"
#include "game/shell/config/JsonManager.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/res/ResMgr.h"
#include "framework/core/util/Util.h"
#include "engine/base/Log.h"
#include "engine/core/math/Quaternion.h"

namespace Orvane::UI {

namespace {

constexpr const char* kSkinFolder = "Prefab/Home/Role/Skin/";
constexpr float kPreviewScale = 400;

// The text after the last slash: "A/B/3" gives "3", and a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The letter put before a role's number to form its id: Hunter gives "H", any other line-up "E".
std::string CampOf(const RoleData& role) { return role.lineUp == Lineup::Hunter ? "H" : "E"; }

}  // namespace

void RoleDressPage::OnInit() {
    // Without its prefab a pool stays null and the builder of that list returns early; with no
    // role pool, opening builds no skin list either.
    if (skinItemPfb) m_SkinPool = std::make_unique<ComponentPoolR<SkinItem>>(skinItemPfb, true);
    if (roleItemPfb) m_RolePool = std::make_unique<ComponentPoolR<RoleItem>>(roleItemPfb, true);
    // The resting position, read before this page starts an animation; HideSelf restores it after
    // the slide out.
    if (PanelAniPos) recorPanelAniPos = PanelAniPos->AnchoredPosition();
    if (TryBtn) TryBtn->AddClick(UIButton::Callback::Bind<&RoleDressPage::OnTry>(*this));
    if (FightBtn) FightBtn->AddClick(UIButton::Callback::Bind<&RoleDressPage::OnFight>(*this));
}

void RoleDressPage::OnShow(const UISwitchEvent&) {
    // Cleared first, so that a failed lookup leaves no parent from an earlier opening.
    ModelParent = {};
    if (engine::Ref<engine::SceneObject> stand = engine::SceneObject::Find("RoleRoot"))
        if (engine::Ref<engine::Transform> mesh = stand->GetTransform().Find("MeshRoot"))
            ModelParent = engine::Ref<engine::SceneObject>(mesh->Owner());
    if (!ModelParent) engine::Log::Warning("dressing page: the scene has no RoleRoot/MeshRoot");

    const std::string path = UIFunctionRealization::SkinSetDefault();
    // The pending and the recorded path start equal, which ExitEstimate takes as nothing chosen.
    // They must be set before BuildRoleList, because the skin list is matched against
    // atPresent_path.
    UINumericalValueControl::useSkin_PATH = path;
    atPresent_path = path;
    recordDataPath = path;
    if (panelAni) UIFunctionRealization::PanelOpenAnimator(panelAni, true, {}, false);
    BuildRoleList();
    Drag(true);
    // Drags turn the area itself and that turn would carry over, so each opening starts again at
    // 180 degrees.
    if (m_RawImage) m_RawImage->GetTransform().LocalRotation(engine::Quaternion::Euler(engine::Vector3(0, 180, 0)));
}

void RoleDressPage::OnHide(const UISwitchEvent&) { Drag(false); }

// dragging_ makes a repeated call with the same value do nothing, so the page is not added to or
// taken from the listeners twice.
void RoleDressPage::Drag(bool on) {
    if (!DragInput || dragging_ == on) return;
    dragging_ = on;
    DragInput->Enabled(on);
    DragInput->listener().Listen(on, *this);
}

// The model is a child of the area and turns with it. The sign is reversed: a delta of 12 in x
// turns by -12 about the vertical.
void RoleDressPage::OnInputMove(engine::Vector2 delta) {
    if (m_RawImage) m_RawImage->GetTransform().Rotate(engine::Vector3(0, -delta.x, 0));
}

void RoleDressPage::BuildRoleList() {
    if (!m_RolePool) return;
    // Pool and list are emptied together, or m_RoleList would keep items that the pool can hand
    // out again.
    m_RolePool->RecycleAll();
    m_RoleList.clear();
    for (const auto& [id, record] : JsonManager::GetInstance().RoleDict) {
        engine::Ref<RoleItem> item = m_RolePool->Get();
        item->InitRoleData(record, this, false);
        item->Owner().Name(record->id);  // entries are told apart by their record
        m_RoleList.push_back(item);
    }
    BuildSkinList(nullptr);
}

// Fills the list for one role, then settles the selection, the buttons, the borders and the
// preview in that order. When the current role is not in the dictionary, the m_CurRoleData of
// before is kept; with none at all the list is left untouched.
void RoleDressPage::BuildSkinList(const std::shared_ptr<const RoleData>& role) {
    if (role) {
        m_CurRoleData = role;
    } else {
        const auto& roles = JsonManager::GetInstance().RoleDict;
        // Camp and role join into the dictionary key: "H" and "02" look up "H02".
        const auto found = roles.find(UINumericalValueControl::atPresentCamp + UINumericalValueControl::atPresentRole);
        if (found != roles.end()) m_CurRoleData = found->second;
    }
    if (!m_CurRoleData || !m_SkinPool) return;
    // Lights the role's border at opening, when no click has set the borders yet.
    for (const engine::Ref<RoleItem>& item : m_RoleList) {
        if (item->RoleData && item->RoleData->id == m_CurRoleData->id) {
            item->ShowBorder(true);
            break;
        }
    }
    if (!m_SkinList.empty()) {
        m_SkinPool->RecycleAll();
        m_SkinList.clear();
    }
    const auto& skins = JsonManager::GetInstance().SkinDataDict;
    for (const std::string& skinId : m_CurRoleData->skinIds) {
        std::shared_ptr<const SkinItemData> record;
        for (const auto& [key, skin] : skins) {
            // Both parts must match, so an equal skin id under another role is passed over.
            if (skin->belong == m_CurRoleData->id && skin->skinId == skinId) {
                record = skin;
                break;
            }
        }
        // A listed skin without a record is skipped, so the list can be shorter than skinIds:
        // three ids with one record missing give two items.
        if (!record) {
            engine::Log::Error("dressing page: role [{}] lists skin [{}] that has no record", m_CurRoleData->id,
                               skinId);
            continue;
        }
        engine::Ref<SkinItem> item = m_SkinPool->Get();
        item->InitSkinItem(record, this, false);
        item->Owner().Name(record->skinId);
        m_SkinList.push_back(item);
    }
    if (m_SkinList.empty()) return;

    std::string preview;
    const auto inUse = std::find_if(m_SkinList.begin(), m_SkinList.end(), [this](const engine::Ref<SkinItem>& item) {
        return item->SkinData->skinModelPath == atPresent_path;
    });
    // A skin that is already the pending path needs neither button; otherwise the first skin is
    // selected and FightBtn offered.
    if (inUse != m_SkinList.end()) {
        m_SkinData = (*inUse)->SkinData;
        preview = m_SkinData->skinModelPath;
        ShowButtons(false, false);
    } else {
        m_SkinData = m_SkinList.front()->SkinData;
        preview = m_SkinData->skinModelPath;
        ShowButtons(false, true);
    }
    // A remembered id moves the border and the preview to its item. If this role lists no such id,
    // no border is lit and the first skin is previewed.
    if (!atPresent_skin.empty()) {
        preview = m_SkinList.front()->SkinData->skinModelPath;
        bool found = false;
        for (const engine::Ref<SkinItem>& item : m_SkinList) {
            const bool is = item->SkinData->skinId == atPresent_skin;
            item->ShowBorder(is);
            if (is && !found) {
                preview = item->SkinData->skinModelPath;
                found = true;
            }
        }
    } else {
        // With nothing remembered, the last part of the previewed path serves as the skin id: a
        // path ending in "/3" lights the item "3".
        const std::string shown = LastPart(preview);
        for (const engine::Ref<SkinItem>& item : m_SkinList) item->ShowBorder(item->SkinData->skinId == shown);
    }
    ShowPreview(preview);
}

// The old model goes first, so a load that fails leaves the area empty instead of showing the
// previous skin.
void RoleDressPage::ShowPreview(const std::string& path) {
    if (CurrentModel) engine::Destroy(CurrentModel);
    CurrentModel = {};
    if (!m_RawImage) return;
    CurrentModel = MgrBase::ResMgr::LoadInstan(path);
    if (!CurrentModel) return;
    engine::Transform& t = CurrentModel->GetTransform();
    t.SetParent(engine::Ref<engine::Transform>(m_RawImage->GetTransform()), false);
    t.LocalScale(engine::Vector3(kPreviewScale, kPreviewScale, kPreviewScale));
    t.LocalPosition(engine::Vector3(0, 0, 0));
    if (mgr) mgr->SetLayerAllChild(*CurrentModel);
}

void RoleDressPage::ShowButtons(bool tryBtn, bool fightBtn) {
    if (TryBtn) TryBtn->Owner().SetActive(tryBtn);
    if (FightBtn) FightBtn->Owner().SetActive(fightBtn);
}

// Selects a role without choosing it; the pending choice stays. Each role border is set on or off
// here, because BuildSkinList only lights one and clears none.
void RoleDressPage::ClickRoleItem(const std::shared_ptr<const RoleData>& data) {
    if (!data) return;
    m_CurRoleData = data;
    if (m_RawImage) m_RawImage->GetTransform().LocalRotation(engine::Quaternion::Euler(engine::Vector3(0, 180, 0)));
    for (const engine::Ref<RoleItem>& item : m_RoleList)
        item->ShowBorder(item->RoleData && item->RoleData->id == data->id);
    BuildSkinList(data);
}

// Offers exactly one button: TryBtn when isUnlcok is true, FightBtn when it is false. The pending
// choice does not change until that button is used.
void RoleDressPage::ClickSkinItem(const std::shared_ptr<const SkinItemData>& data, bool isUnlcok) {
    if (!data) return;
    ShowButtons(isUnlcok, !isUnlcok);
    m_SkinData = data;
    for (const engine::Ref<SkinItem>& item : m_SkinList)
        item->ShowBorder(m_CurRoleData && m_CurRoleData->id == data->belong && item->SkinData->skinId == data->skinId);
    ShowPreview(data->skinModelPath);
}

// Fills the page's own members only, no shared or saved value. Role id "H02" of a Hunter with a
// model path ending in "/3" gives camp "H", role "02" and skin "3". The id must not be empty, as
// substr(1) would throw.
void RoleDressPage::Choose(const SkinItemData& skin) {
    if (!m_CurRoleData) return;
    atPresent_path = skin.skinModelPath;
    atPresent_camp = CampOf(*m_CurRoleData);
    atPresent_role = m_CurRoleData->id.substr(1);
    atPresent_skin = LastPart(skin.skinModelPath);
}

// Both buttons go because the selection is now the pending choice; it is saved at closing.
void RoleDressPage::OnFight() {
    if (!m_SkinData) return;
    Choose(*m_SkinData);
    ShowButtons(false, false);
}

void RoleDressPage::OnTry() {
    if (!m_SkinData || !m_CurRoleData || !FrameworkFacade<GameMgr>::HasInstance()) return;
    engine::Ref<GameMgr> game = FrameworkFacade<GameMgr>::Instance();
    if (!game->ad) return;
    // The skin asked for, kept: the one the video wins even if the selection moved meanwhile.
    std::shared_ptr<const SkinItemData> skin = m_SkinData;
    // Names role and skin for the ad request: "H02" and "3" give "H02-3".
    const std::string tag = CampOf(*m_CurRoleData) + m_CurRoleData->id.substr(1) + "-" + skin->skinId;
    engine::Ref<RoleDressPage> self(*this);
    game->ad->ShowRewardVideo(AdSlot::TrySkinDress, engine::Box(tag), [self, skin] {
        if (!self) return;
        // Set before HideSelf, which reaches ExitEstimate at once when there is no panelAni.
        self->isVideoSkinQualityBlock = true;
        self->Choose(*skin);
        self->HideSelf();
    });
}

// The base version is called by its qualified name, since a plain call would come back here.
// ExitEstimate follows the hiding: immediately without panelAni, otherwise in the animation's
// callback.
void RoleDressPage::HideSelf() {
    if (!panelAni) {
        ::UIPanelBase::HideSelf();
        ExitEstimate();
        return;
    }
    engine::Ref<RoleDressPage> self(*this);
    UIFunctionRealization::PanelOpenAnimator(
        panelAni, false,
        [self] {
            // Cleared before the check of self, so the shared flag is released even when the page
            // is gone.
            UIFunctionRealization::isPanelCloseAnimatorBlock = false;
            if (!self) return;
            self->::UIPanelBase::HideSelf();
            self->ExitEstimate();
            if (self->m_RawImage) {
                engine::Transform& preview = self->m_RawImage->GetTransform();
                // The model is only switched off; CurrentModel keeps it until the next ShowPreview
                // destroys it.
                for (std::size_t i = 0; i < preview.ChildCount(); ++i) preview.Child(i)->Owner().SetActive(false);
            }
            if (self->PanelAniPos) self->PanelAniPos->AnchoredPosition(self->recorPanelAniPos);
        },
        false);
}

// The old model is removed before the load, so a template that fails to load leaves the stand
// empty. Without ModelParent the scene stays as it is.
void RoleDressPage::PlaceHomeModel(const std::string& path) {
    if (!ModelParent) return;
    Util::DestoryAllChild(ModelParent);
    engine::Ref<engine::SceneObject> model = MgrBase::ResMgr::LoadInstan(path);
    if (model) ComponentExtend::SetRoot(model, engine::Ref<engine::Transform>(ModelParent->GetTransform()));
}

// Rebuilds useSkin_PATH from the shared values first, so a closing without a new choice still
// leaves it set: camp "H", role "02" and skin "3" give a path ending in "Role/Skin/H02/3".
void RoleDressPage::ExitEstimate() {
    UINumericalValueControl::useSkin_PATH =
        UIFunctionRealization::resourcesPath() + "Role/Skin/" + UINumericalValueControl::atPresentCamp +
        UINumericalValueControl::atPresentRole + "/" + UINumericalValueControl::atPresentSkin;
    // Equal paths mean that no different skin was chosen: nothing is saved and the home model
    // stays.
    if (recordDataPath == atPresent_path) return;
    const std::string roleId = atPresent_camp + atPresent_role;
    // A trial saves the new role but not the tried skin: the saved text gets the role's own skin
    // id, while the tried one goes to standbyAtPresent_skinId and to the home model.
    if (isVideoSkinQualityBlock) {
        isVideoSkinQualityBlock = false;
        UINumericalValueControl::useSkin_PATH = UIFunctionRealization::SkinSetDefault();
        UIFunctionRealization::Skin_SetRoleId(roleId);
        UINumericalValueControl::atPresentCamp = atPresent_camp;
        UINumericalValueControl::atPresentRole = atPresent_role;
        // NOTE: the role keeps the skin it owns and wears; the skin saved with the previous role may not be one
        // of its own.
        UINumericalValueControl::atPresentSkin = UIFunctionRealization::Skin_GetOwnSkinId(roleId);
        UIFunctionRealization::PlayerPrefsFunction(
            UISaveDifferentiateType::roleSkin,
            atPresent_camp + "|" + atPresent_role + "|" + UINumericalValueControl::atPresentSkin);
        UINumericalValueControl::standbyAtPresent_skinId = atPresent_skin;
        UIFunctionRealization::isSkinSetDefaultBlock = true;
        PlaceHomeModel(kSkinFolder + roleId + "/" + atPresent_skin);
        return;
    }
    // Outside a trial the chosen skin is kept: the shared values, the role's own record and the
    // saved text all take it, the text as "H|02|3". The home model is then loaded from the path
    // just set.
    UINumericalValueControl::useSkin_PATH = atPresent_path;
    UINumericalValueControl::atPresentCamp = atPresent_camp;
    UINumericalValueControl::atPresentRole = atPresent_role;
    UINumericalValueControl::atPresentSkin = atPresent_skin;
    UIFunctionRealization::Skin_SetRoleId(roleId);
    UIFunctionRealization::Skin_SetSkinId(roleId, atPresent_skin);
    UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::roleSkin,
                                               atPresent_camp + "|" + atPresent_role + "|" + atPresent_skin);
    PlaceHomeModel(UINumericalValueControl::useSkin_PATH);
}

}  // namespace Orvane::UI
