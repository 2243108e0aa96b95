/*
 * Connects the stage's events to the HUD's widgets and undoes those links when either side goes.
 * Awake hides the canvas and registers handlers for Init, Start, End and Destroy. Init links the
 * player's coins, the target guide and the unlock panel; Start shows the canvas; End drops the
 * coin listener and hides it again. Unbind releases what is still linked, with coinModel_,
 * unlockRole_ and unlockGiven_ recording the coin and unlock links.
 */
#include "game/stage/hud/Main.h"

#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "game/shell/common/UIName.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/facade/FrameworkFacade.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace Orvane::PlayStage::UI {

namespace {
using CoinHandler = engine::Delegate<void(const std::int32_t&, const std::int32_t&)>;

engine::Ref<UIMgr> GameUi() {
    if (!FrameworkFacade<GameMgr>::HasInstance()) return {};
    return FrameworkFacade<GameMgr>::Instance()->ui();
}
}  // namespace

void Main::Awake() {
    if (coinTxt) coinTxt->text.clear();
    SetCanvas(false);
    // NOTE: the stage keeps its handlers until it goes; each of these does nothing once this HUD is gone, so the
    // HUD's part of them ends with it.
    const engine::Ref<Main> self(*this);
    Stage::On(Stage::Event::Init, Stage::StageAction([self](const engine::Ref<Stage>& stage) {
                  if (self) self->OnStageInit(stage);
              }));
    Stage::On(Stage::Event::Start, Stage::Action([self] {
                  if (self) self->OnStageStart();
              }));
    Stage::On(Stage::Event::End, Stage::Action([self] {
                  if (self) self->OnStageEnd();
              }));
    Stage::On(Stage::Event::Destroy, Stage::Action([self] {
                  if (self) self->Unbind();
              }));
    // Without the manager the buttons get no click handler; the stage handlers above are
    // registered either way.
    if (!FrameworkFacade<GameMgr>::HasInstance()) return;
    const engine::Ref<engine::SceneObject> owner(Owner());
    if (homeBtn) homeBtn->AddClick(UIButton::Callback::Bind<&Main::OnHomeClick>(*this), owner);
    if (videoGuideBtn) videoGuideBtn->AddClick(UIButton::Callback::Bind<&Main::OnVideoGuideClick>(*this), owner);
}

void Main::OnDestroy() { Unbind(); }

void Main::OnStageInit(const engine::Ref<Stage>& stage) {
    // A repeated init would otherwise lose track of the earlier model and role while they still
    // point at this HUD.
    Unbind();
    if (!stage) return;
    const engine::Ref<RoleBase> player = stage->ctx.player;
    if (player && player->model) {
        // Held weakly, so the HUD does not keep the role's model alive; Unbind locks it to find
        // the listener again.
        coinModel_ = player->model;
        player->model->coin.ListenAndInit(true, CoinHandler::Bind<&Main::On_coin_VC>(*this));
    }
    if (targetGuide) targetGuide->Init(*stage);
    if (player && player->isEscaper() && unlockPanel) {
        unlockGiven_ = unlockPanel.Get();
        player->unlockCtrler = unlockGiven_;
        unlockRole_ = player;
    }
}

void Main::OnStageStart() { SetCanvas(true); }

void Main::OnStageEnd() {
    // Only the coin link ends here. The guide and the unlock panel stay linked until Unbind, which
    // then finds coinModel_ empty and skips it.
    if (std::shared_ptr<Role::Model> model = coinModel_.lock())
        model->coin.Listen(false, CoinHandler::Bind<&Main::On_coin_VC>(*this));
    coinModel_.reset();
    SetCanvas(false);
}

// Can run repeatedly, from a new init, the stage's destruction or the HUD's own: each link is
// forgotten once released.
void Main::Unbind() {
    if (std::shared_ptr<Role::Model> model = coinModel_.lock())
        model->coin.Listen(false, CoinHandler::Bind<&Main::On_coin_VC>(*this));
    coinModel_.reset();
    if (targetGuide) targetGuide->Unlisten();
    // NOTE: compares addresses only: the panel may already be gone in a scene's teardown.
    if (unlockRole_ && unlockGiven_ && unlockRole_->unlockCtrler == unlockGiven_) unlockRole_->unlockCtrler = nullptr;
    unlockRole_ = {};
    unlockGiven_ = nullptr;
}

void Main::On_coin_VC(const std::int32_t& nv, const std::int32_t&) {
    if (coinTxt) coinTxt->text = fmt::format("{}", nv);
}

void Main::SetCanvas(bool isOn) {
    if (canvas) canvas->Owner().SetActive(isOn);
}

void Main::OnHomeClick() {
    engine::Ref<UIMgr> ui = GameUi();
    if (!ui) return;
    ui->ShowChoose(
        kHomeTitle, kHomeMsg,
        [] {
            // Looked up when the player confirms, since the stage may have gone while the dialog
            // was open.
            if (engine::Ref<Stage> stage = Stage::Instance()) stage->Giveup();
        },
        kYes, kNo, nullptr);
}

void Main::OnVideoGuideClick() {
    if (engine::Ref<UIMgr> ui = GameUi()) ui->ShowPanel(UIName::StageVideoGuidePanel);
}

}  // namespace Orvane::PlayStage::UI
