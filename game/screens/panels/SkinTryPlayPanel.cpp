/*
 * Shows the chosen role in a trial skin and starts a match, either directly or after a rewarded
 * video. OnShow reads side, role and skin from the static values of UINumericalValueControl, so
 * these must be set before the panel is shown, and it keeps the loadout row's result for HandOver.
 * Play and the video callback both run HandOver, HidePreview and StartMatch in that order; the
 * callback also makes kTrialSkin the standby skin. OnVideoResult handles a failed video, with
 * videoAsked_ telling it that this panel asked for one.
 */
#include "game/screens/panels/SkinTryPlayPanel.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ModelRole.h"
#include "game/shell/model/RoleMgr.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/reflect/Enum.h"

#include <memory>

namespace Orvane::UI {

namespace {

constexpr const char* kPreviewFolder = "Prefab/Home/Role/Skin/";
constexpr std::int32_t kPreviewScale = 200;

struct SideTexts {
    const char* camp;
    const char* name;
};

// A side other than "E" or "H" gives empty strings, not null, so the result can be assigned to a
// label as it is.
SideTexts TextsOf(const std::string& camp) {
    if (camp == "E") return {"逃生者", "迅逸者"};
    if (camp == "H") return {"追捕者", "忍法者"};
    return {"", ""};
}

}  // namespace

void SkinTryPlayPanel::OnInit() {
    if (stp_PlayGameBtn) stp_PlayGameBtn->AddClick(UIButton::Callback::Bind<&SkinTryPlayPanel::Play>(*this));
    if (stp_VideoBtn) stp_VideoBtn->AddClick(UIButton::Callback::Bind<&SkinTryPlayPanel::Video>(*this));
}

void SkinTryPlayPanel::ListenOnInitDelete(bool isOn) {
    if (!FrameworkFacade<GameMgr>::HasInstance()) return;
    FrameworkFacade<GameMgr>::Instance()->ec().Listen(
        isOn, engine::EnumName(AdCtrler::Event::OnVideoRsl),
        EventCenter<engine::Box>::Handler::Bind<&SkinTryPlayPanel::OnVideoResult>(*this));
}

void SkinTryPlayPanel::OnShow(const UISwitchEvent&) {
    const std::string& camp = UINumericalValueControl::atPresentCamp;
    if (FrameworkFacade<GameMgr>::HasInstance()) {
        const UserSkillListData& lists = FrameworkFacade<GameMgr>::Instance()->data().UserSData;
        // An empty side, when none has been chosen yet, gets the escaper loadout. Any other
        // unknown side leaves reception_arrays unchanged.
        if (camp.empty() || camp == "E") {
            reception_arrays = lists.EscaperList;
        } else if (camp == "H") {
            reception_arrays = lists.HunterList;
        }
    }
    UIFunctionRealization::SkinSetDefault();
    // The standby skin follows the present one on each show, unless the block flag asks for the
    // earlier value to stay.
    if (!UIFunctionRealization::isSkinSetDefaultBlock)
        UINumericalValueControl::standbyAtPresent_skinId = UINumericalValueControl::atPresentSkin;
    m_CurrentSkillList = UIFunctionRealization::ShowLoadoutRow(ItemList, reception_arrays);

    const std::string path = UIFunctionRealization::SkinSetDefault();
    const std::string& side = UINumericalValueControl::atPresentCamp;
    const std::string& role = UINumericalValueControl::atPresentRole;
    const SideTexts texts = TextsOf(side);
    if (stp_playerCampText) stp_playerCampText->text = texts.camp;
    if (stp_playerNameText) stp_playerNameText->text = texts.name;
    if (downImage_Parent) {
        engine::Ref<engine::Image> icon =
            CardViews::Part<engine::Image>(downImage_Parent->GetTransform(), "stp_playerIcon");
        // For side "H", role "1001" and skin "default" the icon path ends in "Role/H1001/default".
        CardViews::SetSprite(icon, UIFunctionRealization::resourcesPath() + "Role/" + side + role + "/" +
                                       UINumericalValueControl::atPresentSkin);
        if (icon && icon->sprite) icon->SetNativeSize();
    }
    UINumericalValueControl::useSkin_PATH = path;

    if (m_RawImage) {
        // The model wears kTrialSkin, not the present skin: the picture shows what the video
        // offers, while the icon above shows what the player has on.
        engine::Ref<engine::SceneObject> model = UIFunctionRealization::ShowModelFunction(
            m_RawImage, kPreviewFolder + side + role + "/" + kTrialSkin, kPreviewScale, true);
        if (model && mgr) mgr->SetLayerAllChild(*model);
    }
    if (panelAni) UIFunctionRealization::PanelOpenAnimator(panelAni, true, {}, false);
    UIFunctionRealization::isPanelCloseAnimatorBlock = false;
}

// The role and skin ids are gathered for the log alone. What the match receives from here is
// arrayList, so this has to run before StartMatch.
void SkinTryPlayPanel::HandOver() {
    engine::Log::Info("{}", "地址%%  =" + UINumericalValueControl::useSkin_PATH);
    std::string roleId;
    std::string skinId;
    if (FrameworkFacade<GameMgr>::HasInstance()) {
        roleId = FrameworkFacade<GameMgr>::Instance()->data().usingRoleId.Value();
        // Looked up with find, so a role id without a model logs an empty skin id and adds no
        // entry to the map.
        const auto& models = Role::Mgr::myModels();
        if (const auto found = models.find(roleId); found != models.end())
            skinId = found->second->data->useSkinId().Value();
    }
    engine::Log::Info("{}", "当前角色ID   = " + roleId);
    engine::Log::Info("{}", "当前皮肤ID   = " + skinId);
    UINumericalValueControl::arrayList = m_CurrentSkillList;
}

void SkinTryPlayPanel::HidePreview() {
    if (!m_RawImage) return;
    engine::Transform& under = m_RawImage->GetTransform();
    // The children are switched off, not destroyed, so they remain under m_RawImage.
    for (std::size_t i = 0; i < under.ChildCount(); ++i) under.Child(i)->Owner().SetActive(false);
}

void SkinTryPlayPanel::StartMatch() {
    if (FrameworkFacade<GameMgr>::HasInstance()) FrameworkFacade<GameMgr>::Instance()->GotoStage();
    UIFunctionRealization::isPanelCloseAnimatorBlock = false;
}

void SkinTryPlayPanel::Play() {
    UIFunctionRealization::isSkinSetDefaultBlock = false;
    HandOver();
    HidePreview();
    StartMatch();
}

void SkinTryPlayPanel::Video() {
    if (!FrameworkFacade<GameMgr>::HasInstance()) return;
    engine::Ref<GameMgr> game = FrameworkFacade<GameMgr>::Instance();
    if (!game->ad) return;
    // Disabled until the success callback or OnVideoResult enables it, which keeps a second
    // request from starting meanwhile.
    if (stp_VideoBtn) stp_VideoBtn->Enabled(false);
    videoAsked_ = true;
    engine::Ref<SkinTryPlayPanel> self(*this);
    game->ad->ShowRewardVideo(AdSlot::TrySkinStart, [self] {
        // The panel may be gone when the video ends; then no match is started.
        if (!self) return;
        UIFunctionRealization::isSkinSetDefaultBlock = false;
        self->videoAsked_ = false;
        if (self->stp_VideoBtn) self->stp_VideoBtn->Enabled(true);
        self->HandOver();
        // Set before StartMatch so that the trial skin is in place when the stage change begins.
        // Play skips this step and keeps the standby id from OnShow.
        UINumericalValueControl::standbyAtPresent_skinId = kTrialSkin;
        self->HidePreview();
        StartMatch();
    });
}

void SkinTryPlayPanel::OnVideoResult(const engine::Box& box) {
    if (!box.Has<std::shared_ptr<AdCtrler::Context>>()) return;
    const auto& ctx = box.As<std::shared_ptr<AdCtrler::Context>>();
    // Results of other slots, successes and failures this panel did not wait for are ignored;
    // success is dealt with in Video's callback.
    if (!ctx || ctx->slot != AdSlot::TrySkinStart || ctx->rsl.isSuccess || !videoAsked_) return;
    // NOTE: the player may try again or play at once; the ad controller has shown why the video failed.
    videoAsked_ = false;
    if (stp_VideoBtn) stp_VideoBtn->Enabled(true);
}

void SkinTryPlayPanel::HideSelf() {
    engine::Ref<SkinTryPlayPanel> self(*this);
    // Runs when the closing animation ends, or at once when there is no panelAni. The static block
    // flag is cleared before the Ref is tested, so it is released even if the panel is gone by
    // then.
    const auto done = [self] {
        UIFunctionRealization::isPanelCloseAnimatorBlock = false;
        if (!self) return;
        self->Owner().SetActive(false);
        self->HidePreview();
    };
    if (!panelAni) {
        done();
        return;
    }
    UIFunctionRealization::PanelOpenAnimator(panelAni, false, done, false);
}

}  // namespace Orvane::UI
