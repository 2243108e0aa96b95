#pragma once

#include "game/shell/common/GameStartConfig.h"
#include "game/shell/startup/IGuideCtrler.h"
#include "game/shell/startup/IStageEntry.h"
#include "framework/app/facade/DateCtrler.h"
#include "framework/app/facade/FrameworkFacade.h"
#include "framework/app/input/InputBase.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Orvane {

class AdCtrler;
class CfgMgr;
class DataMgr;
class PoolMgr;
class ResMgr;
class UBDACtrler;

// The game's application root, "Orvane_ddol": it starts the game (configuration, saved data, UI, input, ads,
// analytics), owns what the screens and the stage reach through Instance, and moves between the home scene and the
// play scene behind the loading page.
// - Made by the start-up component of the first scene; lives for the whole run.
// - Frame-loop thread only.
class GameMgr : public FrameworkFacade<GameMgr> {
public:
    // The bits of a button's style number; only Vibrate has an effect.
    enum class UIBtnStyle : std::int32_t { Vibrate = 1, SE0 = 2 };
    static constexpr std::int32_t kDefaultBtnStyle = 3;

    // The show data of the loading page that makes its bar fill by itself and then calls back.
    using LoadCompletion = std::function<void()>;
    // --- the stage, installed by the stage layer's registration at start-up ---
    // Replaces the installed stage (none removes it). While none is installed the play scene stays empty.
    static void InstallStage(std::unique_ptr<IStageEntry> stage);
    // The installed stage, or null; valid until the next InstallStage.
    static IStageEntry* stage() { return stage_.get(); }
    // --- the tutorial, installed by the screens' registration at start-up ---
    using GuideFactory = std::function<std::shared_ptr<IGuideCtrler>(GameMgr&)>;
    // Replaces the factory the controller step makes guide with (none: the game runs without a tutorial).
    static void InstallGuide(GuideFactory factory);

    GameMgr();
    ~GameMgr() override;

    std::string projectName() const override { return "Orvane"; }

    // --- what the screens and the stage read ---
    CfgMgr& cfg() const;
    DataMgr& data() const;
    ResMgr& res() const;
    PoolMgr& pool() const;
    engine::Ref<InputModule::InputBase> input() const { return input_; }
    std::shared_ptr<AdCtrler> ad;
    std::shared_ptr<DateCtrler> date;
    std::shared_ptr<IGuideCtrler> guide;  // the tutorial; none without an installed factory

    // --- scene flow ---
    void GotoHome();
    void GotoStage();
    void GotoStage_Post();
    void ResLoadCpl();
    void LoadScene_Fade(const std::string& name, std::function<void()> onCpl);
    void LoadSceneAsync(const std::string& name, std::function<void()> onCpl);
    void LoadSceneAsync_Fade(const std::string& name, std::function<void()> onCpl);
    // The match's choices from the saved data and the home screens' state, announced as OnStageInit.
    std::shared_ptr<GameStartConfig> CollectStageCfg();

    void AddCoin(std::int32_t coin);

    // --- a start-up that cannot reach the home page ---
    // Game time the start-up may take from its loading page to the home page before it counts as stuck.
    static constexpr float kStartUpSeconds = 10;
    // Ends the run: logs "[GameMgr] the start-up cannot reach the home page: <what>; stopping" and quits the
    // engine with exit status 1.
    static void StopStartUp(std::string_view what);

protected:
    void InitConfig() override;
    void InitData() override;
    void InitRes() override;
    void InitUI() override;
    void InitInput() override;
    void InitCtrlers() override;
    std::shared_ptr<IADCtrler> InitPlatformAD() override;
    UIMgr::Config Init_GetUIMgrConfig() override;
    std::shared_ptr<UIMgr::CreateConfigs> Init_GetUIConfig() override;
    void StartGameWithEndOfInit() override;
    void Listen(bool isOn) override;
    void On_isSound_VC(bool nv, bool ov) override;

    std::shared_ptr<UBDACtrler> ubda;  // the analytics controller, made after the ad controller

private:
    void GotoHome_Init();
    void GotoHome_Post();
    // The start-up's next wait, named for the message of a deadline that passes during it.
    void StartUpWaitsFor(std::string what);
    // After every tap: a short strong vibration for buttons whose style has the Vibrate bit.
    void OnUIBtnTap(UIButton& btn, int style);
    // Runs onCpl on a later frame, in the scene that has just loaded.
    static std::function<void()> Later(std::function<void()> onCpl);

    std::unique_ptr<CfgMgr> cfg_;
    std::shared_ptr<DataMgr> data_;
    std::unique_ptr<ResMgr> res_;
    std::unique_ptr<PoolMgr> pool_;
    engine::Ref<InputModule::InputBase> input_;
    static inline GuideFactory guideFactory_;           // for the run, like the stage
    static inline std::unique_ptr<IStageEntry> stage_;  // for the run: installed before the game manager exists
    bool startingUp_ = false;                           // from the loading page until the home page is shown
    int startUpDeadline_ = -1;
    std::string startUpWait_;
};

ENGINE_TYPE_NAME(GameMgr, "Orvane.GameMgr")

}  // namespace Orvane
