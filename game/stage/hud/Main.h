#pragma once

#include "game/stage/hud/AnimeCanvas.h"
#include "game/stage/hud/InputCollect.h"
#include "game/stage/hud/TargetGuide.h"
#include "game/stage/hud/UnlockPanel.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>

namespace Orvane::PlayStage {
class RoleBase;
class Stage;
namespace Role {
class Model;
}
}  // namespace Orvane::PlayStage

namespace Orvane::PlayStage::UI {

// The stage HUD, the UI canvas of the play scene: the player's coins, the key tracker, the touch controls, the
// give-up and video-guide buttons, and the key-box timing game for an escaper player.
// - Hidden until the match starts, hidden again when it ends; driven by the stage's Init, Start and End.
// - The two buttons work only with the game manager (a stage scene started alone has none).
// - Every subscription it makes (the stage's events, the player's coins, the player role's unlock answerer) ends
//   when the HUD or the stage goes, whichever is first.
class Main : public engine::Behaviour {
public:
    static constexpr const char* kHomeTitle = "回到首页";
    static constexpr const char* kHomeMsg = "是否回到首页";
    static constexpr const char* kYes = "是";
    static constexpr const char* kNo = "否";

    engine::Ref<engine::Canvas> canvas;  // the HUD canvas
    engine::Ref<AnimeCanvas> anime;      // the opening overlay; the stage shows and hides it
    engine::Ref<engine::Camera> camera;  // the UI camera
    engine::Ref<engine::Text> coinTxt;
    engine::Ref<TargetGuide> targetGuide;
    engine::Ref<UnlockPanel> unlockPanel;
    engine::Ref<InputCollect> inputCollect;  // bound to the player role when it is made
    engine::Ref<UIButton> homeBtn;
    engine::Ref<UIButton> videoGuideBtn;

    BOOST_DESCRIBE_CLASS(Main, (engine::Behaviour),
                         (canvas, anime, camera, coinTxt, targetGuide, unlockPanel, inputCollect, homeBtn,
                          videoGuideBtn),
                         (), ())

    // The two buttons' actions: the give-up dialog, and the stage video guide.
    void OnHomeClick();
    void OnVideoGuideClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStageInit(const engine::Ref<Stage>& stage);
    void OnStageStart();
    void OnStageEnd();
    void On_coin_VC(const std::int32_t& nv, const std::int32_t& ov);
    void SetCanvas(bool isOn);
    // Ends the coin listener and takes the unlock panel back from the player role.
    void Unbind();

    std::weak_ptr<Role::Model> coinModel_;  // the model whose coins are shown
    engine::Ref<RoleBase> unlockRole_;      // the role that answers key boxes through unlockPanel
    IUnlockCtrler* unlockGiven_ = nullptr;  // what it was given (the panel), compared by address only
};
ENGINE_TYPE_NAME(Main, "Orvane.PlayStage.UI.Main")

}  // namespace Orvane::PlayStage::UI
