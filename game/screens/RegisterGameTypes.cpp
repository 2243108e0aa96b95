/*
 * Fills a class registry with the types that scenes and templates name, and installs two hooks
 * outside it along the way. RegisterGameTypes runs the engine's groups first, then the app
 * framework's, the shell's, the stage's and the screens', passing the same registry to each.
 * RegisterScreenTypes, the last of these, adds the screen classes itself. It also gives GameMgr
 * the factory for the tutorial controller and GuideVideo its player, and neither of those is kept
 * in the registry.
 */
#include "game/screens/RegisterGameTypes.h"

#include "game/screens/cards/BottomItemCard.h"
#include "game/screens/cards/GuideVideoPlayer.h"
#include "game/screens/cards/ItemCardItem.h"
#include "game/screens/cards/ItemDetailPanel.h"
#include "game/screens/cards/NewItemCard.h"
#include "game/screens/cards/SelectBorderCtrl.h"
#include "game/screens/cells/RoleItem.h"
#include "game/screens/cells/SkinItem.h"
#include "game/screens/home/Home.h"
#include "game/screens/home/IEMgr.h"
#include "game/screens/home/ModelFromPath.h"
#include "game/screens/home/UITextureShow.h"
#include "game/screens/pages/EmptyPage.h"
#include "game/screens/pages/HomePage.h"
#include "game/screens/pages/LoadPage.h"
#include "game/screens/pages/RoleDressPage.h"
#include "game/screens/pages/RoleInfoPage.h"
#include "game/screens/panels/AnimePanel.h"
#include "game/screens/panels/CDBoxPanel.h"
#include "game/screens/panels/DrawCardPanel.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/screens/panels/NextDayPanel.h"
#include "game/screens/panels/RoleSelectPanel.h"
#include "game/screens/panels/SkinTryPlayPanel.h"
#include "game/screens/panels/StageEndPanel.h"
#include "game/screens/panels/StageVideoGuidePanel.h"
#include "game/screens/panels/UIPanelBase.h"
#include "game/screens/tutorial/GuideCtrler.h"
#include "game/screens/tutorial/GuidePanel.h"
#include "game/stage/RegisterStageTypes.h"
#include "game/shell/RegisterShellTypes.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/audio/RegisterAppAudioTypes.h"
#include "framework/app/ui/RegisterAppUiTypes.h"
#include "framework/app/widgets/RegisterAppToolTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/res/EngineTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/video/VideoTypes.h"

#include <memory>

namespace Orvane {

// A screen component that a template names needs its own line in this list. Each call also builds
// a fresh GuideVideoPlayer, whatever registry is passed, so a second call replaces the player in
// use and with it the onEnd handler set on that player.
void RegisterScreenTypes(engine::ClassRegistry& registry) {
    engine::AddBehaviour<UI::UIPanelBase>(registry);
    engine::AddBehaviour<UI::EmptyPage>(registry);
    engine::AddBehaviour<UI::LoadPage>(registry);
    engine::AddBehaviour<UI::HomePage>(registry);
    engine::AddBehaviour<HomeScene::Home>(registry);
    engine::AddBehaviour<UI::AnimePanel>(registry);
    engine::AddBehaviour<UI::StageEndPanel>(registry);
    engine::AddBehaviour<UI::SkinTryPlayPanel>(registry);
    engine::AddBehaviour<UI::NextDayPanel>(registry);
    engine::AddBehaviour<UI::StageVideoGuidePanel>(registry);
    engine::AddBehaviour<UI::RoleSelectPanel>(registry);
    engine::AddBehaviour<UI::RoleInfoPage>(registry);
    engine::AddBehaviour<UI::RoleItem>(registry);
    engine::AddBehaviour<UI::SkinItem>(registry);
    engine::AddBehaviour<UI::RoleDressPage>(registry);
    // The list passes no names. This class, for one, has its name "Orvane.UI.BottomItemCard" in
    // ENGINE_TYPE_NAME in its header, beside the description of its template fields, so a rename
    // has to look at that string as well as at this line.
    engine::AddBehaviour<UI::BottomItemCard>(registry);
    engine::AddBehaviour<UI::ItemCardItem>(registry);
    engine::AddBehaviour<UI::NewItemCard>(registry);
    engine::AddBehaviour<UI::ItemDetailPanel>(registry);
    engine::AddBehaviour<UI::SelectBorderCtrl>(registry);
    engine::AddBehaviour<UI::ItemCardPanel>(registry);
    engine::AddBehaviour<UI::DrawCardPanel>(registry);
    engine::AddBehaviour<UI::CDBoxPanel>(registry);
    engine::AddBehaviour<UI::GuidePanel>(registry);
    // The game manager makes the tutorial in its controller step, over its own UI.
    GameMgr::InstallGuide([](GameMgr& game) { return std::make_shared<GuideCtrler>(game.ui()); });
    engine::AddBehaviour<IEMgr>(registry);
    // This entry goes through the registry's own Add, while the others here use AddBehaviour.
    registry.Add<ModelFromPath>();
    engine::AddBehaviour<UI::UITextureShow>(registry);
    // The collection's guide clips play on the engine's video player.
    UI::GuideVideo::Install(std::make_unique<UI::GuideVideoPlayer>());
}

// The scene and template fuzz targets call this once from their initializer with
// ClassRegistry::Global(), so one registration serves all the inputs that follow.
void RegisterGameTypes(engine::ClassRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterNavTypes(registry);
    engine::RegisterAnimTypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterVideoTypes(registry);
    RegisterAppUiTypes(registry);
    RegisterAppAudioTypes(registry);
    RegisterAppToolTypes(registry);
    RegisterShellTypes(registry);
    RegisterStageTypes(registry);
    // Leaving this out would lose more than the screen classes: GuideVideo::Current would hand out
    // the player that only logs.
    RegisterScreenTypes(registry);
}

}  // namespace Orvane
