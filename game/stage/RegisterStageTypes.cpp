/*
 * Makes the stage layer available to the rest of the game in one pass over the class registry.
 * Scene components go in through engine::AddBehaviour, then card controllers and buff kinds
 * through registry.Add. The two InstallTypes calls then fill the stage's tables from that same
 * registry, and last a StageEntry is handed to the game manager. The tables depend on the classes
 * added before them, so those steps cannot be swapped. All of it has to happen before the first
 * play scene loads, which stays empty while no stage is installed.
 */
#include "game/stage/RegisterStageTypes.h"

#include "game/stage/buff/BeDrag.h"
#include "game/stage/buff/BeLoad.h"
#include "game/stage/buff/BuffBase.h"
#include "game/stage/buff/CDCrawl.h"
#include "game/stage/buff/Crawl.h"
#include "game/stage/buff/Dizzy.h"
#include "game/stage/buff/Dress.h"
#include "game/stage/buff/Drive.h"
#include "game/stage/buff/HighJump.h"
#include "game/stage/buff/Kneel.h"
#include "game/stage/buff/MiniCure.h"
#include "game/stage/buff/Rushing.h"
#include "game/stage/buff/Traped.h"
#include "game/stage/card/Cube.h"
#include "game/stage/card/Drive.h"
#include "game/stage/card/Grenade.h"
#include "game/stage/card/Gun.h"
#include "game/stage/card/HighJump.h"
#include "game/stage/card/ItemCardBase.h"
#include "game/stage/card/MedicalBox.h"
#include "game/stage/card/RPG.h"
#include "game/stage/card/Rushing.h"
#include "game/stage/hud/AnimeCanvas.h"
#include "game/stage/hud/BuffItem.h"
#include "game/stage/hud/BuffPanel.h"
#include "game/stage/hud/BulletPanel.h"
#include "game/stage/hud/CDTimerItem_Img.h"
#include "game/stage/hud/CDTimerItem_Second.h"
#include "game/stage/hud/CDTimerItem_Sld.h"
#include "game/stage/hud/DragableBtn.h"
#include "game/stage/hud/HeadItem.h"
#include "game/stage/hud/HeadPanel.h"
#include "game/stage/hud/InputCollect.h"
#include "game/stage/hud/ItemCardBtn.h"
#include "game/stage/hud/JoystickArea.h"
#include "game/stage/hud/Main.h"
#include "game/stage/hud/TargetGuide.h"
#include "game/stage/hud/UnlockPanel.h"
#include "game/stage/mono/AreaFade.h"
#include "game/stage/mono/Cube.h"
#include "game/stage/mono/Dress.h"
#include "game/stage/mono/Drive.h"
#include "game/stage/mono/Grenade.h"
#include "game/stage/mono/MedicalBox.h"
#include "game/stage/mono/RPG.h"
#include "game/stage/mono/Weapon.h"
#include "game/stage/objects/AreaTrigger.h"
#include "game/stage/objects/Bullet.h"
#include "game/stage/objects/CoinBox.h"
#include "game/stage/objects/Door.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/EscaperBeCatchReadable.h"
#include "game/stage/objects/EscaperBeSaveReadable.h"
#include "game/stage/objects/Exit.h"
#include "game/stage/objects/HunterReadable.h"
#include "game/stage/objects/ItemDropable.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/objects/Linear.h"
#include "game/stage/objects/LockDoor.h"
#include "game/stage/objects/MapSign.h"
#include "game/stage/objects/ReadablePanel.h"
#include "game/stage/objects/ReadablePanel_EscapeDoor.h"
#include "game/stage/objects/ReadablePanel_KeyBox.h"
#include "game/stage/objects/ReadablePanel_LockDoor.h"
#include "game/stage/objects/RoleAreaTrigger.h"
#include "game/stage/objects/Trap.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/act/CCCtrlerIniter.h"
#include "game/stage/role/act/GravityCCCtrler.h"
#include "game/stage/role/input/InputCtrler.h"
#include "game/stage/role/input/KeyInputCtrler.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "game/stage/test/NavBakeHelper.h"
#include "game/stage/test/SkinLineup.h"
#include "game/stage/test/TestCCCtrler.h"
#include "game/stage/test/TestItemCardConfig.h"
#include "game/shell/startup/GameMgr.h"
#include "engine/reflect/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"

#include <memory>

namespace Orvane {

// Keeps no state of its own: its results land in the registry, the two kind tables and the game
// manager's static stage entry. There is no guard against a second call; each step simply runs
// again, and the stage entry is replaced by a new one.
void RegisterStageTypes(engine::ClassRegistry& registry) {
    // AreaTrigger, like NavBakeHelper near the end of the list, sits directly in Orvane and so
    // takes no PlayStage qualifier. It is a separate class from RoleAreaTrigger, and each needs
    // its own line.
    engine::AddBehaviour<AreaTrigger>(registry);
    engine::AddBehaviour<PlayStage::RoleAreaTrigger>(registry);
    engine::AddBehaviour<PlayStage::RoleBase>(registry);
    // No include is named after Player, nor after UIDrager and EscaperReadable below; their
    // declarations come in through other headers. Check for such classes before removing an
    // include that looks unused.
    engine::AddBehaviour<PlayStage::Player>(registry);
    engine::AddBehaviour<PlayStage::Role::Act::GravityCCCtrler>(registry);
    engine::AddBehaviour<PlayStage::Role::Act::CCCtrlerIniter>(registry);
    engine::AddBehaviour<PlayStage::Role::Act::InputCtrler>(registry);
    // The navigation input makes and owns the AI of a computer-controlled role. The AI is an
    // ordinary C++ object and not a component, so no AI class appears in this list.
    engine::AddBehaviour<PlayStage::Role::Act::NavInputCtrler>(registry);
    engine::AddBehaviour<PlayStage::Role::Act::UIInputCtrler>(registry);
    engine::AddBehaviour<PlayStage::Role::Act::KeyInputCtrler>(registry);
    engine::AddBehaviour<PlayStage::CDTimerItem_Img>(registry);
    engine::AddBehaviour<PlayStage::CDTimerItem_Sld>(registry);
    engine::AddBehaviour<PlayStage::CDTimerItem_Second>(registry);
    engine::AddBehaviour<PlayStage::JoystickArea>(registry);
    engine::AddBehaviour<PlayStage::UIDrager>(registry);
    engine::AddBehaviour<PlayStage::DragableBtn>(registry);
    engine::AddBehaviour<PlayStage::ItemCardBtn>(registry);
    engine::AddBehaviour<PlayStage::InputCollect>(registry);
    // The HUD classes are split over two namespaces: these five are in PlayStage::UI, while
    // HeadPanel, BuffPanel and the other panels are directly in PlayStage. The folder of a header
    // does not tell which one applies.
    engine::AddBehaviour<PlayStage::UI::Main>(registry);
    engine::AddBehaviour<PlayStage::UI::AnimeCanvas>(registry);
    engine::AddBehaviour<PlayStage::UI::TargetGuide>(registry);
    engine::AddBehaviour<PlayStage::UI::UnlockPanel>(registry);
    engine::AddBehaviour<PlayStage::UI::HeadItem>(registry);
    engine::AddBehaviour<PlayStage::HeadPanel>(registry);
    engine::AddBehaviour<PlayStage::BuffPanel>(registry);
    engine::AddBehaviour<PlayStage::BuffItem>(registry);
    engine::AddBehaviour<PlayStage::BulletPanel>(registry);
    engine::AddBehaviour<PlayStage::ReadablePanel>(registry);
    engine::AddBehaviour<PlayStage::ReadablePanel_KeyBox>(registry);
    engine::AddBehaviour<PlayStage::ReadablePanel_EscapeDoor>(registry);
    engine::AddBehaviour<PlayStage::ReadablePanel_LockDoor>(registry);
    engine::AddBehaviour<PlayStage::KeyBox>(registry);
    engine::AddBehaviour<PlayStage::Door>(registry);
    engine::AddBehaviour<PlayStage::EscapeDoor>(registry);
    engine::AddBehaviour<PlayStage::LockDoor>(registry);
    engine::AddBehaviour<PlayStage::Exit>(registry);
    engine::AddBehaviour<PlayStage::Role::EscaperReadable>(registry);
    engine::AddBehaviour<PlayStage::Role::EscaperBeCatchReadable>(registry);
    engine::AddBehaviour<PlayStage::Role::EscaperBeSaveReadable>(registry);
    engine::AddBehaviour<PlayStage::Role::HunterReadable>(registry);
    // Several names in Mono return further down as cards or buffs: Drive exists as Mono::Drive,
    // ItemCard::Drive and Buff::Drive, three unrelated registrations. Keep the qualifier when
    // adding or moving a line.
    engine::AddBehaviour<PlayStage::Mono::Weapon>(registry);
    engine::AddBehaviour<PlayStage::Mono::RPG>(registry);
    engine::AddBehaviour<PlayStage::Mono::Drive>(registry);
    engine::AddBehaviour<PlayStage::Trap>(registry);
    engine::AddBehaviour<PlayStage::CoinBox>(registry);
    engine::AddBehaviour<PlayStage::MapSign>(registry);
    engine::AddBehaviour<PlayStage::ItemDropable>(registry);
    engine::AddBehaviour<PlayStage::Bullet>(registry);
    engine::AddBehaviour<PlayStage::Linear>(registry);
    engine::AddBehaviour<PlayStage::Mono::Dress>(registry);
    engine::AddBehaviour<PlayStage::Mono::AreaFade>(registry);
    engine::AddBehaviour<PlayStage::Mono::Cube>(registry);
    engine::AddBehaviour<PlayStage::Mono::Grenade>(registry);
    engine::AddBehaviour<PlayStage::Mono::MedicalBox>(registry);
    // The four classes from here to NavBakeHelper come from the test folder. They are registered
    // unconditionally, together with the classes of a real match.
    engine::AddBehaviour<PlayStage::Test::SkinLineup>(registry);
    engine::AddBehaviour<Demo::TestItemCardConfig>(registry);
    engine::AddBehaviour<Demo::TestCCCtrler>(registry);
    engine::AddBehaviour<NavBakeHelper>(registry);
    engine::AddBehaviour<PlayStage::Stage>(registry);
    // Card controllers bypass AddBehaviour and go straight into the registry. Their base class is
    // registered along with the eight kinds, whereas the buffs below register only their kinds.
    registry.Add<PlayStage::ItemCard::Base>();
    registry.Add<PlayStage::ItemCard::Gun>();
    registry.Add<PlayStage::ItemCard::Drive>();
    registry.Add<PlayStage::ItemCard::Rushing>();
    registry.Add<PlayStage::ItemCard::RPG>();
    registry.Add<PlayStage::ItemCard::HighJump>();
    registry.Add<PlayStage::ItemCard::Grenade>();
    registry.Add<PlayStage::ItemCard::MedicalBox>();
    registry.Add<PlayStage::ItemCard::Cube>();
    // A new buff kind needs its line in this group, ahead of InstallTypes. Crawl, for example, is
    // found as "Orvane.PlayStage.Buff.Crawl"; a kind added after the table is filled would be in
    // the registry but not picked up by that fill.
    registry.Add<PlayStage::Buff::Rushing>();
    registry.Add<PlayStage::Buff::HighJump>();
    registry.Add<PlayStage::Buff::Traped>();
    registry.Add<PlayStage::Buff::Dress>();
    registry.Add<PlayStage::Buff::Dizzy>();
    registry.Add<PlayStage::Buff::Crawl>();
    registry.Add<PlayStage::Buff::CDCrawl>();
    registry.Add<PlayStage::Buff::Kneel>();
    registry.Add<PlayStage::Buff::BeDrag>();
    registry.Add<PlayStage::Buff::MiniCure>();
    registry.Add<PlayStage::Buff::Drive>();
    registry.Add<PlayStage::Buff::BeLoad>();

    // The tables the stage reads by kind, filled here and nowhere else: the kinds' classes register under
    // "Orvane.PlayStage.Buff.<kind>" and "Orvane.PlayStage.ItemCard.<kind>" before these lines.
    PlayStage::Buff::Base::InstallTypes(registry);
    // Cards and buffs have separate tables, so one kind name can be in both: Rushing is registered
    // once under Buff and once under ItemCard, and neither hides the other.
    PlayStage::ItemCard::Base::InstallTypes(registry);

    // Ownership passes to the game manager, which keeps the entry in a static for the whole run.
    // Installing again destroys the previous entry, so a pointer taken from GameMgr::stage() must
    // not be held across this call.
    GameMgr::InstallStage(std::make_unique<PlayStage::StageEntry>());
}

}  // namespace Orvane
