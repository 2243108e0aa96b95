/*
 * Fills the reward panel on each show and turns its two buttons into the role and skin choice a
 * match starts with. OnShow splits kReward into m_RoleId and m_SkinId, looks up the skin's record
 * and keeps the loadout row's result; the button handlers read these, so it has to run before
 * them. LookVideo continues in the ad controller's callback, while GetAward acts at once; both
 * write the static values of UINumericalValueControl, save the choice and finish in DirectStart.
 * videoAsked_ ties LookVideo to OnVideoResult, which receives failed videos as an event.
 */
#include "game/screens/panels/NextDayPanel.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/home/ComponentExtend.h"
#include "game/screens/home/Home.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/config/JsonManager.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/data/UISaveData.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/res/ResMgr.h"
#include "framework/core/util/Util.h"
#include "engine/base/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/reflect/Enum.h"

#include <memory>

namespace Orvane::UI {

namespace {

constexpr std::int32_t kPreviewScale = 200;

}  // namespace

void NextDayPanel::OnInit() {
    if (lookVideoBtn) lookVideoBtn->AddClick(UIButton::Callback::Bind<&NextDayPanel::LookVideo>(*this));
    if (getAwardBtn) getAwardBtn->AddClick(UIButton::Callback::Bind<&NextDayPanel::GetAward>(*this));
}

void NextDayPanel::ListenOnInitDelete(bool isOn) {
    if (!FrameworkFacade<GameMgr>::HasInstance()) return;
    FrameworkFacade<GameMgr>::Instance()->ec().Listen(
        isOn, engine::EnumName(AdCtrler::Event::OnVideoRsl),
        EventCenter<engine::Box>::Handler::Bind<&NextDayPanel::OnVideoResult>(*this));
}

void NextDayPanel::OnShow(const UISwitchEvent&) {
    if (FrameworkFacade<GameMgr>::HasInstance()) {
        const UserSkillListData& lists = FrameworkFacade<GameMgr>::Instance()->data().UserSData;
        // RoleCamp is the constant "H", so the hunter list is taken and isJudge_thief ends up
        // false. Without a game manager, reception_arrays keeps what it held before.
        if (RoleCamp == "E") {
            isJudge_thief = true;
            reception_arrays = lists.EscaperList;
        } else if (RoleCamp == "H") {
            isJudge_thief = false;
            reception_arrays = lists.HunterList;
        }
    }
    // While the block flag is set, the standby skin id keeps its earlier value instead of
    // following the present skin.
    if (!UIFunctionRealization::isSkinSetDefaultBlock)
        UINumericalValueControl::standbyAtPresent_skinId = UINumericalValueControl::atPresentSkin;
    engine::Ref<HomeScene::Home> home = HomeScene::Home::Instance();
    // Reset to an empty Ref when the home scene or its role stand is absent, so LookVideo's test
    // of ModelParent skips the stand.
    ModelParent = home && home->roleMeshRoot ? engine::Ref<engine::SceneObject>(home->roleMeshRoot->Owner())
                                             : engine::Ref<engine::SceneObject>();

    // "1001|1002" gives reward[0] = "1001" and reward[1] = "1002". Both are indexed, so kReward
    // must keep its two parts.
    const std::vector<std::string> reward = UIFunctionRealization::StringSplitFunction(kReward, 2, false);
    m_RoleId = reward[0];
    m_SkinId = reward[1];
    const char* name = isJudge_thief ? "迅逸者" : "忍法者";
    const char* camp = isJudge_thief ? "逃生者" : "追捕者";
    // Cleared first so that a failed search does not leave the record of an earlier show.
    skinData = nullptr;
    for (const auto& [id, skin] : JsonManager::GetInstance().SkinDataDict) {
        // A record's belong joins side and role number, here "H1001", while its skinId is the bare
        // "1002". The first match ends the search.
        if (skin->belong == RoleCamp + m_RoleId && skin->skinId == m_SkinId) {
            skinData = skin;
            break;
        }
    }
    if (!skinData) engine::Log::Error("next day: no skin record for [{}{}] [{}]", RoleCamp, m_RoleId, m_SkinId);
    UIFunctionRealization::SkinSetDefault();
    if (skinData) {
        CardViews::SetSprite(PlayerHead, skinData->skinIconPath);
        if (PlayerHead && PlayerHead->sprite) PlayerHead->SetNativeSize();
    }
    if (stp_playerCampText) stp_playerCampText->text = camp;
    if (stp_playerNameText) stp_playerNameText->text = name;
    UIFunctionRealization::SkinSetDefault();

    ShowButtons(UIFunctionRealization::NextDayGetData());
    // DirectStart hands this list to the match, so the match gets the row the panel shows.
    m_CurrentSkillList = UIFunctionRealization::ShowLoadoutRow(ItemList, reception_arrays);

    if (m_RawImage) {
        engine::Ref<engine::SceneObject> model =
            UIFunctionRealization::ShowModelFunction(m_RawImage, kStageSkin, kPreviewScale, true);
        if (model) {
            if (mgr) mgr->SetLayerAllChild(*model);
            // Half a turn about the y axis; it replaces the local rotation the model came with.
            model->GetTransform().LocalRotation(engine::Quaternion::Euler(engine::Vector3(0, 180, 0)));
        }
    }
}

// State 0 offers the video button and the notice, state 1 the award button. For another value the
// widgets stay as they are.
void NextDayPanel::ShowButtons(std::int32_t state) {
    const auto show = [](const auto& part, bool on) {
        if (part) part->Owner().SetActive(on);
    };
    if (state == 0) {
        show(lookVideoBtn, true);
        if (NoticeTxt) NoticeTxt->SetActive(true);
        show(getAwardBtn, false);
        if (TitleTxt) TitleTxt->text = kFirstDayTitle;
    } else if (state == 1) {
        show(lookVideoBtn, false);
        if (NoticeTxt) NoticeTxt->SetActive(false);
        show(getAwardBtn, true);
        if (TitleTxt) TitleTxt->text = kLaterDayTitle;
    }
}

void NextDayPanel::LookVideo() {
    if (!FrameworkFacade<GameMgr>::HasInstance()) return;
    engine::Ref<GameMgr> game = FrameworkFacade<GameMgr>::Instance();
    if (!game->ad) return;
    // The button stays disabled until the success callback or OnVideoResult enables it, so one
    // request runs at a time.
    if (lookVideoBtn) lookVideoBtn->Enabled(false);
    // Set before the request, so that a failure reported during the call already finds it true.
    videoAsked_ = true;
    // The video may end after the panel is gone, so the callback holds a Ref and tests it before
    // touching a member.
    engine::Ref<NextDayPanel> self(*this);
    game->ad->ShowRewardVideo(AdSlot::TrySkinDress, [self] {
        if (!self) return;
        self->videoAsked_ = false;
        if (self->lookVideoBtn) self->lookVideoBtn->Enabled(true);
        UINumericalValueControl::atPresentCamp = self->RoleCamp;
        UINumericalValueControl::useSkin_PATH = UIFunctionRealization::SkinSetDefault();
        // The lent skin goes into the standby id alone. The present skin and the saved text take
        // the owned one: if that is "default", "H|1001|default" is saved and "1002" is not.
        UINumericalValueControl::standbyAtPresent_skinId = self->m_SkinId;
        // NOTE: the saved choice may be another role's; the reward's role is saved with the skin it owns and wears.
        const std::string roleId = self->RoleCamp + self->m_RoleId;
        UINumericalValueControl::atPresentRole = self->m_RoleId;
        UINumericalValueControl::atPresentSkin = UIFunctionRealization::Skin_GetOwnSkinId(roleId);
        UIFunctionRealization::Skin_SetRoleId(roleId);
        UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::roleSkin,
                                                   UINumericalValueControl::atPresentCamp + "|" +
                                                       UINumericalValueControl::atPresentRole + "|" +
                                                       UINumericalValueControl::atPresentSkin);
        UIFunctionRealization::isSkinSetDefaultBlock = true;
        if (self->ModelParent) {
            // The stand is emptied before the reward model is loaded, so the two models do not
            // stand in the same place.
            Util::DestoryAllChild(self->ModelParent);
            if (engine::Ref<engine::SceneObject> model = MgrBase::ResMgr::LoadInstan(kStageSkin))
                ComponentExtend::SetRoot(model, engine::Ref<engine::Transform>(self->ModelParent->GetTransform()));
        }
        self->Owner().SetActive(false);
        self->DirectStart();
    });
}

void NextDayPanel::OnVideoResult(const engine::Box& box) {
    if (!box.Has<std::shared_ptr<AdCtrler::Context>>()) return;
    const auto& ctx = box.As<std::shared_ptr<AdCtrler::Context>>();
    // The event also carries results of other ad slots, so the slot is checked. A success is left
    // to LookVideo's callback, and a failure counts only while this panel waits for a video.
    if (!ctx || ctx->slot != AdSlot::TrySkinDress || ctx->rsl.isSuccess || !videoAsked_) return;
    // NOTE: the player may try again; the ad controller has shown why the video failed.
    videoAsked_ = false;
    if (lookVideoBtn) lookVideoBtn->Enabled(true);
}

void NextDayPanel::GetAward() {
    UINumericalValueControl::atPresentCamp = RoleCamp;
    UINumericalValueControl::atPresentRole = m_RoleId;
    UINumericalValueControl::atPresentSkin = m_SkinId;
    UINumericalValueControl::standbyAtPresent_skinId = m_SkinId;
    // With the reward's values the path ends in "Role/Skin/H1001/1002".
    UINumericalValueControl::useSkin_PATH =
        UIFunctionRealization::resourcesPath() + "Role/Skin/" + RoleCamp + m_RoleId + "/" + m_SkinId;
    const std::string roleId = RoleCamp + m_RoleId;
    UIFunctionRealization::Skin_SetRoleId(roleId);
    // Unlike the video path, this stores the reward as the role's own skin, and the text saved
    // below is "H|1001|1002".
    UIFunctionRealization::Skin_SetSkinId(roleId, m_SkinId);
    UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::roleSkin,
                                               RoleCamp + "|" + m_RoleId + "|" + m_SkinId);
    Owner().SetActive(false);
    UIFunctionRealization::SaveBoolData(engine::EnumName(UISaveData::GetSkin), true);
    // The skin's ownership flag: its role's id followed by its id.
    UIFunctionRealization::SaveBoolData(skinData ? skinData->belong + skinData->skinId : roleId + m_SkinId, true);
    DirectStart();
}

void NextDayPanel::DirectStart() {
    UIFunctionRealization::isSkinSetDefaultBlock = false;
    // The loadout is handed over before GotoStage, so it is in place when the stage change begins.
    UINumericalValueControl::arrayList = m_CurrentSkillList;
    if (FrameworkFacade<GameMgr>::HasInstance()) FrameworkFacade<GameMgr>::Instance()->GotoStage();
    UIFunctionRealization::isPanelCloseAnimatorBlock = false;
}

}  // namespace Orvane::UI
