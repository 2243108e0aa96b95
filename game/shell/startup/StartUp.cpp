#include "game/shell/startup/StartUp.h"

#include "game/shell/startup/GameMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <exception>
#include <string_view>
#include <typeinfo>

namespace Orvane {

void StartUp::Start() {
    engine::Engine::Current().Scenes().KeepAcrossLoads(engine::Ref<engine::SceneObject>(Owner()));
    // NOTE: a start-up that throws has no later frame to reach the home page in: it ends the run, naming the step.
    std::string_view step = "GlobalConfig.Set";
    try {
        config.Set();
        step = "FrameworkFacade.Instance";
        FrameworkFacade<GameMgr>::Instance();
    } catch (const std::exception& e) {
        if (FrameworkFacade<GameMgr>::HasInstance() && !FrameworkFacade<GameMgr>::Instance()->FailedStep().empty())
            step = FrameworkFacade<GameMgr>::Instance()->FailedStep();
        GameMgr::StopStartUp(
            fmt::format("the step {} failed ({}: {})", step, engine::DemangledTypeName(typeid(e)), e.what()));
    }
}

}  // namespace Orvane
