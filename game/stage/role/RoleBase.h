#pragma once

// ==== Sections ====
// Fields          template fields, parts, run-time state
// Set-up          wake hook, OnCreate, skin
// Input           listeners, gates, dispatch to the controllers
// Reading         readables in range
// Hooks           animation hooks, buffs, weapon
// Life            HP, knock-down, revival, kill, exit
// Carrying        dragged roles, the car and its passengers, the disguise, traps

#include "game/stage/buff/BuffDict.h"
#include "game/stage/buff/BuffType.h"
#include "game/stage/card/Drive.h"
#include "game/stage/card/Gun.h"
#include "game/stage/card/ItemCardBase.h"
#include "game/stage/hud/HeadPanel.h"
#include "game/stage/mono/Drive.h"
#include "game/stage/mono/Weapon.h"
#include "game/stage/role/AnimeState.h"
#include "game/stage/role/BulletCtrler.h"
#include "game/stage/role/LiveRef.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/act/IAttakeCtrler.h"
#include "game/stage/role/act/IJumpCtrler.h"
#include "game/stage/role/act/IMoveCtrler.h"
#include "game/stage/role/input/InputListeners.h"
#include "game/shell/common/ItemCardType.h"
#include "game/shell/common/Lineup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::PlayStage {

class IReadableItem;
namespace Buff {
class Base;
}
class IUnlockCtrler;
namespace Role::Act {
class UIInputCtrler;
}

// The component on every role of a match: the hub that joins its model, buffs, cards, magazine, input listeners,
// action controllers, skin, head panel and the readables in its range. Input reaches the role only through the
// three listener interfaces; actions leave it only through the three controller interfaces.
// - Set up in this order: the wake hook (template cloned), SetSkin, OnCreate (the match build), then the
//   template's own components start (CCCtrlerIniter installs the controllers, the input controller calls
//   SetInput).
// - The input gates of the model are counters of closers (Role::Gate): a gate reopens only when every effect that
//   closed it has reopened it.
// - Everything it subscribes (gates, listeners) and registers (colliders) is removed when it is destroyed; its
//   buffs go with it, and with them every timer, leash, interval and tint they run.
// - Dead and Exited are final: a role that has left play takes no HP change, buff, drag or second kill.
// - Main thread only.
class RoleBase : public engine::Behaviour {
public:
    // The weapon bone below the skin's animator object.
    static constexpr std::string_view WEAPON_ROOT_PATH =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/"
        "Bip001 R Forearm/Bip001 R Hand/Bone001";

    // ==== Fields ====
    std::string _aiState;
    std::string _logIdentity;
    bool isPlayer = false;  // set by the match build before OnCreate
    engine::Ref<HeadPanel> headPanel;
    Lineup lineup = Lineup::Escaper;
    engine::Ref<engine::SpriteRenderer> mapSignSr;
    engine::Ref<engine::Collider> cld;
    engine::Ref<engine::Transform> body;      // turns to face the move direction
    engine::Ref<engine::Transform> meshRoot;  // parent of the skin
    engine::Ref<engine::Transform> weaponRoot;
    engine::Ref<engine::Animator> anr;
    engine::Ref<engine::RenderComponent> rdr;
    std::shared_ptr<BulletCtrler> bullet;
    std::shared_ptr<Role::Model> model;
    std::vector<engine::Ref<engine::Collider>> clds;  // solid colliders, from the wake hook
    std::vector<engine::Ref<engine::Collider>> trgs;  // trigger colliders, from the wake hook
    IUnlockCtrler* unlockCtrler = nullptr;            // owned by who set it; cleared by the same
    std::vector<LiveRef<IReadableItem>> reads;        // in the order they came into range
    LiveRef<Role::Act::IMoveInputListener> moveInput;
    LiveRef<Role::Act::IJumpInputListener> jumpInput;
    LiveRef<Role::Act::IAttakeInputListener> attakeInput;
    std::shared_ptr<Role::Act::IMoveCtrler> moveCtrler;
    std::shared_ptr<Role::Act::IJumpCtrler> jumpCtrler;
    std::shared_ptr<Role::Act::IAttakeCtrler> atkCtrler;
    std::unique_ptr<Buff::Dict> buffs;
    Role::AnimeState animeState;
    std::shared_ptr<ItemCard::Gun> gunCard;
    std::shared_ptr<ItemCard::Drive> driveCard;
    ItemCard::Base::Dict cards;                    // in the order of the model's cards
    engine::Ref<Mono::Weapon> weapon;              // the mounted weapon; none once removed or destroyed
    engine::Ref<engine::SceneObject> dressPfb;     // the picked disguise template, until used
    engine::Ref<Mono::Drive> drive;                // the car, made on the first ShowDrive
    std::vector<engine::Ref<RoleBase>> beLoaders;  // the car's passengers; a position is a seat
    std::vector<engine::Ref<RoleBase>> beDragers;  // the roles this hunter drags, in catch order; a position is a seat

    ~RoleBase() override;

    // ==== Set-up ====
    // Sets the role up with its model (once, by the match build, after the skin is attached). The player's touch
    // controller is bound to the stage HUD's control set and given its card buttons; a player whose stage has no
    // HUD is logged as an error and steered by nothing on the screen (a player without a touch controller is
    // steered by its own controller and not bound).
    void OnCreate(std::shared_ptr<Role::Model> model);
    // Mounts the skin under meshRoot and takes its animator, first renderer and weapon bone.
    void SetSkin(const engine::Ref<engine::Transform>& skin);
    // Shows or hides the skin.
    void SetSkin(bool isOn);
    bool isHunter() const { return lineup == Lineup::Hunter; }
    bool isEscaper() const { return lineup == Lineup::Escaper; }
    // The colliders stay as they are (no effect).
    void SetColliders(bool enable, bool isTrigger) {}
    void SetAllColliders(bool enable) {}

    // ==== Input ====
    // Makes listener the role's input of its kind; the role's handlers leave the listener held before.
    void SetInput(Role::Act::IMoveInputListener& listener);
    void SetInput(Role::Act::IJumpInputListener& listener);
    void SetInput(Role::Act::IAttakeInputListener& listener);
    // Subscribes (or removes) the gate handlers on the model's enableMove, enableJump and enableAttack.
    void Listen_InputEnable(bool isOn);

    // ==== Reading ====
    void OnInItemRange(IReadableItem& item);
    void OnOutItemRange(IReadableItem& item);

    // ==== Hooks ====
    void OnJumpEnd();
    void OnFallEnd();
    void OnFallDown();
    // The buff framework's entry points; null when refused.
    Buff::Base* SetBuff(Buff::Type type, const engine::Box& arg = {});
    Buff::Base* SetBuffOff(Buff::Type type, const engine::Box& arg = {});
    // Mounts (or removes) the weapon of cardType and skinId on weaponRoot; shows the bullet row and the animator
    // layer "Weapon". A removed weapon is forgotten at once (its object goes at the end of the frame).
    void ShowWeapon(bool isOn, const std::string& cardType, const std::string& skinId);

    virtual void Log(const std::string& text) {}
    // Runs before hp rises from 0: isHpZero false, status Alive; an escaper's crawl, drag and lock end with no
    // follow-up.
    virtual void OnHpRecoveryFromZero();
    // Runs before hp falls to 0: isHpZero true; a hunter kneels, an escaper crawls (locked inside a lock area).
    virtual void OnHpZero();

    // ==== Life ====
    // Changes HP by nv (signed). From above 0: HP + nv, capped at maxhp; 0 or less runs OnHpZero first and
    // leaves 0. From 0: a fall does nothing, a rise runs OnHpRecoveryFromZero first and leaves HP at nv, not
    // capped. A change of 0, or a role that has left play, changes nothing.
    void SetHP(std::int32_t nv);
    // The role dies: isDead, status Dead, then it leaves play. Nothing for a role that has left already.
    void OnKill();
    // The role reaches the exit: isExit, status Exited, then it leaves play. Nothing for a role that has left.
    void OnExit();
    // True once the role is Dead or Exited.
    bool hasLeft() const;

    // ==== Carrying ====
    // Drags beDrager (a caught, knocked escaper) on this hunter's leash, at the next seat; nothing when it is
    // dragged by this role already or its drag buff is refused.
    void SetDrag(RoleBase& beDrager);
    // Lets every dragged role go (each crawls again, locked inside a lock area) and empties the list.
    void ReleaseAllDrags();
    // Lets one dragged role go; the others move up their seats.
    void ReleaseDrag(RoleBase& beDrager);
    std::int32_t dragingCount() const { return static_cast<std::int32_t>(beDragers.size()); }
    // Shows the car of skinId in place of the skin, made from "Prefab/Stage/Item/Drive/<skinId>" on first use;
    // a missing template is logged and the skin stays. cardType is not used.
    void ShowDrive(const std::string& cardType, const std::string& skinId);
    // Unloads the passengers, hides the car and shows the skin.
    void HideDrive();
    // Seats beLoader (a team-mate touching the car) in this driver's car; nothing when it rides already, when
    // there is no car to sit in, or when its ride buff is refused.
    void OnDriveLoad(RoleBase& beLoader);
    // Lets every passenger off and empties the list.
    void UnloadAllDrives();
    // Lets one passenger off; the others move down their seats.
    void UnloadDrive(RoleBase& beLoader);
    std::int32_t draveLoadingCount() const { return static_cast<std::int32_t>(beLoaders.size()); }
    // Takes a disguise item: its template (modelPfb) is held until used and, for the player, the dress button
    // shows its icon (sp). False, taking nothing, while a disguise is held already.
    bool OnPickDressItem(const engine::Ref<engine::SceneObject>& modelPfb, std::shared_ptr<const engine::Sprite> sp);
    // Puts the held disguise on; false, keeping it, when the disguise buff is refused; true otherwise (also when
    // nothing was held).
    bool OnUseDressItem();
    // A hunter picked a trap up: one more to place.
    void PickTrap();
    // Places one trap at the role's position (the stage makes it).
    void SetTrap();

    BOOST_DESCRIBE_CLASS(RoleBase, (engine::Behaviour), (isPlayer, headPanel, mapSignSr, cld, body, meshRoot), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The player's touch controller on the stage HUD's control set, with one button per card.
    void BindHud();

    // --- input handlers ---
    void OnMoveInputStart();
    void OnMoveInputStop();
    void OnMoveInput(float x, float y, float dt);
    void OnJumpInputStart();
    void OnAttakeInput(float x, float z);
    void ListenMove(Role::Act::IMoveInputListener& listener, bool isOn);
    void ListenJump(Role::Act::IJumpInputListener& listener, bool isOn);
    void ListenAttake(Role::Act::IAttakeInputListener& listener, bool isOn);
    void On_enableMove_VC(bool nv, bool ov);
    void On_enableJump_VC(bool nv, bool ov);
    void On_enableAttack_VC(bool nv, bool ov);
    // --- reading ---
    void StartRead();
    void StopRead();
    // Forgets the colliders of the wake hook in the collider registry.
    void UnregisterColliders();
    // Leaves play: the buffs end (without follow-ups, the role being final already), every readable in range is
    // told, the colliders are unregistered and the object is switched off.
    void Dispose();
    // The player's input controller, or none.
    engine::Ref<Role::Act::UIInputCtrler> PlayerInput() const;

    bool gatesListened_ = false;
};
ENGINE_TYPE_NAME(RoleBase, "Orvane.PlayStage.RoleBase")

// The player's role: a RoleBase that changes nothing; isPlayer tells which role the player plays.
class Player final : public RoleBase {
public:
    BOOST_DESCRIBE_CLASS(Player, (RoleBase), (), (), ())
};
ENGINE_TYPE_NAME(Player, "Orvane.PlayStage.Player")

}  // namespace Orvane::PlayStage
