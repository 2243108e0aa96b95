#include "game/shell/startup/StartUp.h"

#include "game/shell/startup/GameMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace Orvane {

void StartUp::Start() {
    engine::Engine::Current().Scenes().KeepAcrossLoads(engine::Ref<engine::SceneObject>(Owner()));
    config.Set();
    FrameworkFacade<GameMgr>::Instance();
}

}  // namespace Orvane
