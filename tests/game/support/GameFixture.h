#pragma once

#include "tests/game/shell/support/ShellFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/screens/cards/GuideVideo.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/analytics/UBDACtrler.h"
#include "game/shell/common/UIName.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/audio/AudioSourceSwitch.h"
#include "framework/app/platform/PlatformTools.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"

#include <functional>
#include <string>
#include <string_view>

namespace Orvane::testing {

// Drops the game's run-wide state beyond the shell's statics, so that every test starts as a new run does.
inline void ResetGameStatics() {
    ResetShellStatics();
    UINumericalValueControl::Reset();
    UIFunctionRealization::isSkinSetDefaultBlock = false;
    UIFunctionRealization::isPanelCloseAnimatorBlock = false;
    AudioSourceSwitch::isSound = nullptr;
    PlatformTools::InitAD(nullptr);
    PlatformTools::InitVibrate(nullptr);
    PlatformTools::isVibrate = false;
    GameMgr::InstallStage(nullptr);
    GameMgr::InstallGuide(nullptr);
    UI::GuideVideo::Install(nullptr);
}

// The whole game, headless, on the shipped assets: every class registered, the scenes read from their files, the
// platform stand-ins installed with settings of the test's own (data in the test's temporary folder) and an
// in-memory preference store. Boot() runs it from the start-up scene to the home page.
class GameFixture : public ShellFixture {
protected:
    // The analytics account of the tests: neither may reach a log or the events file.
    static constexpr std::string_view kAnalyticsKey = "5f0c1a2b3c4d5e6f7a8b9c0d";
    static constexpr std::string_view kAnalyticsChannel = "qa-channel-7";
    static constexpr std::string_view kGuideStepKey = "GuideCtrler.step_I";

    // Boot() starts as a player who has not finished the tutorial.
    bool playTutorial = false;

    GameFixture() {
        ResetGameStatics();
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterGameTypes(engine::ClassRegistry::Global());
        engine::Platform::Install({.settings = Settings(), .dataDir = temp.Path()});
        GetEngine().Scenes().Source(engine::SceneFileSource());
    }
    ~GameFixture() override { ResetGameStatics(); }

    // Placeholder account settings and an ad host that answers after a second.
    static engine::PlatformSettings Settings() {
        engine::PlatformSettings settings;
        settings.ads = {.appId = "5000001",
                        .bannerSlotId = "900000001",
                        .fullScreenVideoSlotId = "900000002",
                        .rewardVideoSlotIds = {"900000003"}};
        settings.analytics = {.appKey = std::string(kAnalyticsKey), .channel = std::string(kAnalyticsChannel)};
        settings.simulation.answerSeconds = 1.0;
        return settings;
    }

    engine::Ref<GameMgr> Game() { return FrameworkFacade<GameMgr>::Instance(); }
    engine::Ref<UIMgr> Ui() { return Game()->ui(); }
    std::string CurrentPage() {
        engine::Ref<UIBase> page = Ui()->curPage();
        return page ? page->uiName() : std::string();
    }
    std::string ActiveScene() { return GetEngine().Scenes().ActiveScene().Name(); }

    // Frames until done() holds, at most seconds of game time; true when it did.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        for (double t = 0; t < seconds; t += GetEngine().FrameStep()) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    // The start-up scene, then frames until the home page is current.
    bool Boot() {
        // Unless a test plays the tutorial, it has been played: its overlay would cover the screens under test.
        if (!playTutorial && !LocalStorageStore().HasKey(kGuideStepKey)) LocalStorageStore().SetInt(kGuideStepKey, 51);
        if (!GetEngine().Scenes().LoadScene("Launch")) return false;
        return RunUntil([this] { return FrameworkFacade<GameMgr>::HasInstance() && CurrentPage() == "HomePage"; });
    }
};

}  // namespace Orvane::testing
