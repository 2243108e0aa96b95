/*
 * Runs one role of a match, joining the model's state, the input sources, the movement, jump and
 * attack controllers, the buffs, the cards and the visible skin, weapon and car. Awake collects
 * colliders and the first skin, OnCreate takes the model and builds what depends on it, and
 * SetInput hooks the steering. Input events go on to the controllers, and starting or stopping a
 * walk also stops or starts the reading of items in range. HP changes pass through SetHP, which
 * switches the buffs of a downed role. A kill or an exit ends in Dispose, which detaches the role
 * and deactivates its object.
 */
#include "game/stage/role/RoleBase.h"

#include "game/stage/buff/BeDrag.h"
#include "game/stage/buff/BeLoad.h"
#include "game/stage/buff/BuffBase.h"
#include "game/stage/hud/HeadPanel.h"
#include "game/stage/hud/Main.h"
#include "game/stage/mono/Weapon.h"
#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/objects/EscaperBeCatchReadable.h"
#include "game/stage/objects/EscaperBeSaveReadable.h"
#include "game/stage/objects/IReadableItem.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/shell/config/ConfigRole.h"
#include "framework/core/res/ResMgr.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Quaternion.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Orvane::PlayStage {

namespace {

using Role::Act::AttakeInputHandler;
using Role::Act::InputAction;
using Role::Act::MoveInputHandler;
using GateHandler = IObservable<bool>::Handler;

// Every collider on root and below it, children in the engine's order.
void CollectColliders(engine::Transform& root, std::vector<engine::Ref<engine::Collider>>& out) {
    std::vector<engine::Ref<engine::Collider>> here;
    root.Owner().GetComponents<engine::Collider>(here);
    out.insert(out.end(), here.begin(), here.end());
    for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectColliders(*root.Child(i), out);
}

// Puts child exactly on parent: an offset, turn or scale saved in the template is overwritten, so
// placement is decided by the parent alone.
void Mount(engine::Transform& child, const engine::Ref<engine::Transform>& parent) {
    child.SetParent(parent, false);
    child.LocalRotation(engine::Quaternion::identity);
    child.LocalPosition(engine::Vector3::zero);
    child.LocalScale(engine::Vector3::one);
}

}  // namespace

RoleBase::~RoleBase() = default;

// ==== Set-up ====

void RoleBase::Awake() {
    clds.clear();
    trgs.clear();
    std::vector<engine::Ref<engine::Collider>> all;
    CollectColliders(GetTransform(), all);
    const engine::Ref<RoleBase> self(*this);
    for (const auto& collider : all) {
        (collider->isTrigger ? trgs : clds).push_back(collider);
        // Registration maps the collider back to this role. Colliders that arrive below the role
        // later are not in clds or trgs, which is why Dispose walks the tree again.
        ColliderMgr::Instance().Register(collider, self);
    }
    if (meshRoot && meshRoot->ChildCount() > 0) SetSkin(meshRoot->Child(0));
}

// The order matters. The model comes first because the rest reads it; buffs and the magazine exist
// before the head panel is initialized with the role; the cards exist before BindHud hands them to
// the touch controller; and gunCard is found before the magazine binds to it.
void RoleBase::OnCreate(std::shared_ptr<Role::Model> made) {
    if (!made) throw engine::MissingObject("RoleBase: OnCreate needs a model");
    model = std::move(made);
    lineup = model->config->lineup;
    if (mapSignSr) mapSignSr->color = model->isLineupWithPlayer ? engine::Color(0, 1, 1, 1) : engine::Color(1, 0, 0, 1);
    // For example "[Role.E0.P]" for a player's escaper and "[Role.H0.A]" for a hunter that is not
    // the player's.
    Owner().Name("[" + model->identity + "." + (isPlayer ? "P" : "A") + "]");
    const engine::Ref<RoleBase> self(*this);
    buffs = Buff::Base::CreateDict(self);
    bullet = std::make_shared<BulletCtrler>();
    if (headPanel) headPanel->OnInit(*this);
    cards = ItemCard::Base::CreateDict(model->cards, self);
    for (const auto& [type, ctrler] : cards) {
        if (auto gun = std::dynamic_pointer_cast<ItemCard::Gun>(ctrler)) gunCard = gun;
        if (auto drive = std::dynamic_pointer_cast<ItemCard::Drive>(ctrler)) driveCard = drive;
    }
    if (isPlayer) BindHud();
    bullet->Init(*this);
    Listen_InputEnable(true);
    if (!isEscaper()) return;
    // The escaper's own trigger colliders are the ranges of both; they are live only while it is at HP 0.
    const engine::Ref<ReadablePanel> bar = headPanel ? headPanel->readablePanel : engine::Ref<ReadablePanel>();
    Owner().AddComponent<Role::EscaperBeSaveReadable>()->Init(*this, bar, {});
    Owner().AddComponent<Role::EscaperBeCatchReadable>()->Init(*this, bar, {});
}

void RoleBase::BindHud() {
    // A player steered by another controller (an autoplayed run, a scripted test) has no touch controller and
    // leaves the HUD's controls alone.
    engine::Ref<Role::Act::UIInputCtrler> touch = Owner().GetComponent<Role::Act::UIInputCtrler>();
    if (!touch) return;
    const engine::Ref<Stage> stage = Stage::Instance();
    const engine::Ref<UI::Main> hud = stage ? stage->ui : engine::Ref<UI::Main>();
    if (!hud || !hud->inputCollect) {
        engine::Log::Error("[RoleBase] the player [{}] has no stage HUD{} to steer it with", Owner().Name(),
                           !stage ? " (no stage)"
                           : !hud ? ""
                                  : " control set");
        return;
    }
    touch->SetIc(hud->inputCollect);
    touch->SetItemCards(cards);
}

// Everything looked up inside the skin is refreshed together: the animator, the renderer and the
// weapon mount all belong to the skin object, so keeping one from an earlier skin would drive the
// wrong object. A skin without an animator leaves weaponRoot null, and ShowWeapon then mounts
// nothing.
void RoleBase::SetSkin(const engine::Ref<engine::Transform>& skin) {
    if (!skin) throw engine::MissingObject("RoleBase: SetSkin needs a skin");
    if (meshRoot) Mount(*skin, meshRoot);
    animeState.role = engine::Ref<RoleBase>(*this);
    anr = skin->Owner().GetComponentInChildren<engine::Animator>(true);
    animeState.anr = anr;
    rdr = skin->Owner().GetComponentInChildren<engine::RenderComponent>(true);
    weaponRoot = anr ? anr->GetTransform().Find(WEAPON_ROOT_PATH) : engine::Ref<engine::Transform>();
}

void RoleBase::SetSkin(bool isOn) {
    if (!meshRoot) return;
    if (!isOn && meshRoot->ChildCount() > 0) meshRoot->Child(0)->LocalRotation(engine::Quaternion::identity);
    meshRoot->Owner().SetActive(isOn);
    if (isOn) {
        // A walk that began while the mesh was hidden sends no second start event, so the move
        // animation is set again from the input's present state.
        if (auto* input = moveInput.Get(); input && input->isMoving()) animeState.SetMove(true);
    }
}

// ==== Input ====

void RoleBase::ListenMove(Role::Act::IMoveInputListener& listener, bool isOn) {
    // On and off bind the same methods to the same role, so a call with false takes back what a
    // call with true added. The jump and attack versions work alike.
    listener.ListenMoveStart(isOn, InputAction::Bind<&RoleBase::OnMoveInputStart>(*this));
    listener.ListenMoveStop(isOn, InputAction::Bind<&RoleBase::OnMoveInputStop>(*this));
    listener.ListenMove(isOn, MoveInputHandler::Bind<&RoleBase::OnMoveInput>(*this));
}

void RoleBase::ListenJump(Role::Act::IJumpInputListener& listener, bool isOn) {
    listener.ListenJumpStart(isOn, InputAction::Bind<&RoleBase::OnJumpInputStart>(*this));
}

void RoleBase::ListenAttake(Role::Act::IAttakeInputListener& listener, bool isOn) {
    listener.ListenAttake(isOn, AttakeInputHandler::Bind<&RoleBase::OnAttakeInput>(*this));
}

// The old source is unhooked before the new one is stored, so two sources never steer the role
// together and setting the same one twice does not double its events. The listener must be an
// engine object, since LiveRef throws Usage otherwise. The jump and attack overloads keep the same
// order.
void RoleBase::SetInput(Role::Act::IMoveInputListener& listener) {
    if (auto* old = moveInput.Get()) ListenMove(*old, false);
    moveInput = LiveRef<Role::Act::IMoveInputListener>(listener);
    ListenMove(listener, true);
}

void RoleBase::SetInput(Role::Act::IJumpInputListener& listener) {
    if (auto* old = jumpInput.Get()) ListenJump(*old, false);
    jumpInput = LiveRef<Role::Act::IJumpInputListener>(listener);
    ListenJump(listener, true);
}

void RoleBase::SetInput(Role::Act::IAttakeInputListener& listener) {
    if (auto* old = attakeInput.Get()) ListenAttake(*old, false);
    attakeInput = LiveRef<Role::Act::IAttakeInputListener>(listener);
    ListenAttake(listener, true);
}

void RoleBase::Listen_InputEnable(bool isOn) {
    // The flag makes repeated calls harmless to the subscription count: a second true adds no
    // handlers, and a false without an earlier true removes none.
    if (!model || gatesListened_ == isOn) return;
    gatesListened_ = isOn;
    model->enableMove.Listen(isOn, GateHandler::Bind<&RoleBase::On_enableMove_VC>(*this));
    model->enableJump.Listen(isOn, GateHandler::Bind<&RoleBase::On_enableJump_VC>(*this));
    model->enableAttack.Listen(isOn, GateHandler::Bind<&RoleBase::On_enableAttack_VC>(*this));
}

// Closing the gate unhooks the source, so its own stop event would no longer arrive. If the stick
// is held at that moment the stop is therefore played by hand, and on reopening, the start.
// Example: a stick held through a closing and reopening gives stop, then start, though the player
// never let go.
void RoleBase::On_enableMove_VC(bool nv, bool) {
    auto* input = moveInput.Get();
    if (!input) return;
    ListenMove(*input, nv);
    if (!input->isMoving()) return;
    if (nv)
        OnMoveInputStart();
    else
        OnMoveInputStop();
}

// A jump is a single event with no held state, so unhooking is enough and nothing has to be
// replayed. The same goes for the attack below.
void RoleBase::On_enableJump_VC(bool nv, bool) {
    if (auto* input = jumpInput.Get()) ListenJump(*input, nv);
}

void RoleBase::On_enableAttack_VC(bool nv, bool) {
    if (auto* input = attakeInput.Get()) ListenAttake(*input, nv);
}

// Reading needs a role that stands still: each start of a walk stops the items in range, and
// OnMoveInputStop starts them again.
void RoleBase::OnMoveInputStart() {
    if (moveCtrler) moveCtrler->MoveStart();
    StopRead();
    animeState.SetMove(true);
}

void RoleBase::OnMoveInputStop() {
    if (moveCtrler) moveCtrler->MoveStop();
    StartRead();
    animeState.SetMove(false);
}

void RoleBase::OnMoveInput(float x, float y, float dt) {
    if (moveCtrler) moveCtrler->Move(x, y, dt);
}

void RoleBase::OnJumpInputStart() {
    // The animation flag follows the controller's answer, so a refused jump shows nothing.
    // OnJumpEnd clears the flag.
    if (jumpCtrler && jumpCtrler->Jump()) animeState.Set(Role::AnimeState::AnyBool::IsJump, true);
}

void RoleBase::OnAttakeInput(float x, float z) {
    if (atkCtrler) atkCtrler->Attake(x, z);
}

// ==== Reading ====

void RoleBase::OnInItemRange(IReadableItem& item) {
    LiveRef<IReadableItem> entry(item);
    // An item is listed once however often its range is entered, and one leaving removes it.
    // Entering does not start a read by itself; that waits for StartRead.
    if (std::find(reads.begin(), reads.end(), entry) == reads.end()) reads.push_back(entry);
}

void RoleBase::OnOutItemRange(IReadableItem& item) {
    LiveRef<IReadableItem> entry(item);
    reads.erase(std::remove(reads.begin(), reads.end(), entry), reads.end());
}

void RoleBase::StartRead() {
    if (!model || !model->enableRead.Value() || reads.empty()) return;
    // A copy: a read may take the item out of range (or add one) while it starts.
    const std::vector<LiveRef<IReadableItem>> items = reads;
    for (const auto& item : items)
        if (IReadableItem* live = item.Get()) live->StartRead(*this);
}

void RoleBase::StopRead() {
    // The gate is checked here as well, so with enableRead closed no item hears the stop. Reads in
    // progress have to be stopped while the gate is still open.
    if (!model || !model->enableRead.Value() || reads.empty()) return;
    const std::vector<LiveRef<IReadableItem>> items = reads;
    for (const auto& item : items)
        if (IReadableItem* live = item.Get()) live->StopRead(*this);
}

// ==== Hooks ====

void RoleBase::OnJumpEnd() { animeState.Set(Role::AnimeState::AnyBool::IsJump, false); }

void RoleBase::OnFallEnd() { animeState.Set(Role::AnimeState::AnyBool::IsFall, false); }

void RoleBase::OnFallDown() { animeState.Set(Role::AnimeState::AnyBool::IsFall, Role::AnimeState::AnyBool::IsJump); }

// A null result means that no buff was put on. SetDrag, OnDriveLoad and OnUseDressItem rely on
// this and leave their own records unchanged in that case.
Buff::Base* RoleBase::SetBuff(Buff::Type type, const engine::Box& arg) {
    return Buff::Base::SetBuffOn(*this, type, arg);
}

Buff::Base* RoleBase::SetBuffOff(Buff::Type type, const engine::Box& arg) {
    return Buff::Base::SetBuffOff(*this, type, arg);
}

// The steps stand alone: the bullet row and the animator layer switch even when the skin has no
// weapon mount, and only the mounting at the end needs weaponRoot.
void RoleBase::ShowWeapon(bool isOn, const std::string& cardType, const std::string& skinId) {
    if (headPanel) headPanel->ShowBullets(isOn);
    if (anr) {
        const int layer = anr->GetLayerIndex("Weapon");
        if (layer >= 0) anr->SetLayerWeight(layer, isOn ? 1.0f : 0.0f);
    }
    if (auto input = PlayerInput()) {
        // The gun is fired with the fire button from now on; its card has nothing more to do.
        auto found = input->items.find(Orvane::ItemCard::Type::RPG);
        if (found != input->items.end() && found->second) found->second->Owner().SetActive(false);
    }
    if (!weaponRoot) return;
    if (!isOn) {
        // Counting upward works because Destroy takes effect at the end of the frame, so neither
        // ChildCount nor the indices shift during the loop.
        for (std::size_t i = 0; i < weaponRoot->ChildCount(); ++i)
            engine::Destroy(engine::Ref<engine::SceneObject>(weaponRoot->Child(i)->Owner()));
        // Forgotten at once: the object goes only at the end of the frame, and a weapon shown again before that
        // must be a new one, not the one on its way out.
        weapon = {};
        return;
    }
    // A weapon already mounted stays, whatever card type or skin is asked for. To change it, hide
    // first and then show.
    if (weapon) return;
    const std::string path = "Prefab/Weapon/" + cardType + "/" + skinId + "/Weapon";
    engine::Ref<engine::SceneObject> made = MgrBase::ResMgr::LoadInstan(path);
    if (!made) return;
    engine::Ref<Mono::Weapon> mounted = made->GetComponent<Mono::Weapon>();
    if (!mounted) {
        engine::Log::Error("[RoleBase] [{}] has no weapon component, mounting nothing", path);
        // The instance is already in the scene at this point, so it must be destroyed here or it
        // would stay there with no owner.
        engine::Destroy(made);
        return;
    }
    mounted->owner = engine::Ref<RoleBase>(*this);
    Mount(made->GetTransform(), weaponRoot);
    weapon = mounted;
}

// ==== Life ====

bool RoleBase::hasLeft() const {
    if (!model) return false;
    const Role::Status status = model->status.Value();
    // Either the status or a flag is enough. OnKill and OnExit write the flag before the status,
    // so a listener called between the two writes already finds that the role has left.
    return status == Role::Status::Dead || status == Role::Status::Exited || model->isDead.Value() ||
           model->isExit.Value();
}

// nv is a change, not the new value. With maxhp 3, HP 2 and nv 5 give 3, while HP 1 and nv -3 give
// 0 and call OnHpZero once. At HP 0 further damage is ignored, and only a positive nv brings the
// role back.
void RoleBase::SetHP(std::int32_t nv) {
    if (!model || nv == 0 || hasLeft()) return;
    const std::int32_t hp = model->hp.Value();
    std::int32_t next = 0;
    if (hp > 0) {
        // 64 bits: a change near the ends of the 32-bit range neither wraps nor overflows.
        const std::int64_t sum = std::int64_t(hp) + nv;
        if (sum <= 0) {
            OnHpZero();
            next = 0;
        } else {
            next = static_cast<std::int32_t>(std::min<std::int64_t>(sum, model->maxhp));
        }
    } else {
        if (nv < 0) return;
        OnHpRecoveryFromZero();
        next = nv;
    }
    // Published last, so listeners of hp find the flag and the buffs of the new state already set.
    // Code run by the two hooks above still reads the old HP.
    model->hp.Value(next);
}

// Reached only from a positive HP, so the buff is put on once per fall. A hunter kneels; an
// escaper crawls, with CDCrawl taking the place of Crawl inside the lock area.
void RoleBase::OnHpZero() {
    model->isHpZero.Value(true);
    if (isHunter())
        SetBuff(Buff::Type::Kneel);
    else
        SetBuff(Stage::IsInLockArea(*this) ? Buff::Type::CDCrawl : Buff::Type::Crawl);
}

void RoleBase::OnHpRecoveryFromZero() {
    model->isHpZero.Value(false);
    model->status.Value(Role::Status::Alive);
    if (!isEscaper()) return;
    // All three are taken off without asking which one is on, since the fall may have chosen
    // either crawl and a drag may have been added to it.
    SetBuffOff(Buff::Type::Crawl);
    SetBuffOff(Buff::Type::BeDrag);
    SetBuffOff(Buff::Type::CDCrawl);
}

void RoleBase::OnKill() {
    // The first ending wins: once the role is dead, OnExit returns here, and the reverse holds
    // too, so Dispose is not repeated through them.
    if (!model || hasLeft()) return;
    model->isDead.Value(true);
    model->status.Value(Role::Status::Dead);
    Dispose();
}

void RoleBase::OnExit() {
    if (!model || hasLeft()) return;
    model->isExit.Value(true);
    model->status.Value(Role::Status::Exited);
    Dispose();
}

// Buffs end first, while the object is still active and its colliders are registered. The object
// is deactivated last and not destroyed, so OnDestroy may unregister the same colliders again
// later.
void RoleBase::Dispose() {
    Buff::Base::KillAll(*this);
    // A copy: a readable forgetting the role may take itself out of reads.
    const std::vector<LiveRef<IReadableItem>> items = std::move(reads);
    reads.clear();
    for (const auto& item : items)
        if (IReadableItem* live = item.Get()) live->OnRoleGone(*this);
    // Covers the colliders listed by Awake even if they have since been moved out from under the
    // role, where the walk below would miss them.
    UnregisterColliders();
    // Also what came below the role after it woke (a car, a disguise).
    std::vector<engine::Ref<engine::Collider>> all;
    CollectColliders(GetTransform(), all);
    for (const auto& collider : all) ColliderMgr::Instance().Unregister(collider);
    Owner().SetActive(false);
}

// ==== Carrying ====

engine::Ref<Role::Act::UIInputCtrler> RoleBase::PlayerInput() const {
    // Empty for a role that is not the player's and for a player without a touch controller, so
    // callers test the result before touching the HUD.
    if (!isPlayer) return {};
    return Owner().GetComponent<Role::Act::UIInputCtrler>();
}

void RoleBase::SetDrag(RoleBase& beDrager) {
    const engine::Ref<RoleBase> caught(beDrager);
    if (std::find(beDragers.begin(), beDragers.end(), caught) != beDragers.end()) return;
    if (hasLeft()) return;
    auto* buff = dynamic_cast<Buff::BeDrag*>(beDrager.SetBuff(Buff::Type::BeDrag, engine::Ref<RoleBase>(*this)));
    if (buff == nullptr) return;
    // The index is read before the push_back, so the newcomer is not yet counted, and it has to
    // agree with the list position that ReleaseDrag numbers by.
    buff->SetIndex(dragingCount());
    beDragers.push_back(caught);
    if (auto input = PlayerInput()) input->ShowReleaseDrag(true);
}

void RoleBase::ReleaseAllDrags() {
    // A copy: a release may reach this list again (a crawl that ends a drag elsewhere).
    const std::vector<engine::Ref<RoleBase>> dragged = beDragers;
    for (const auto& role : dragged)
        if (role) role->SetBuffOff(Buff::Type::BeDrag, true);
    beDragers.clear();
}

void RoleBase::ReleaseDrag(RoleBase& beDrager) {
    const engine::Ref<RoleBase> role(beDrager);
    auto found = std::find(beDragers.begin(), beDragers.end(), role);
    if (found == beDragers.end()) return;
    // Erased before the buff goes off: if ending the buff calls back into this method, the role is
    // no longer found and the call returns at once.
    beDragers.erase(found);
    beDrager.SetBuffOff(Buff::Type::BeDrag, true);
    // Closes the gap in the numbering. When the middle one of indices 0, 1 and 2 is released, the
    // role that had 2 now gets 1.
    for (std::size_t i = 0; i < beDragers.size(); ++i) {
        if (!beDragers[i] || !beDragers[i]->buffs) continue;
        if (auto* buff = dynamic_cast<Buff::BeDrag*>(beDragers[i]->buffs->Find(Buff::Type::BeDrag)))
            buff->SetIndex(static_cast<std::int32_t>(i));
    }
}

void RoleBase::ShowDrive(const std::string&, const std::string& skinId) {
    // The car is built on the first call and kept; later calls only show it again, whatever skinId
    // they pass. The skin is hidden last, so a car that cannot be made leaves the role visible.
    if (!drive) {
        const std::string path = "Prefab/Stage/Item/Drive/" + skinId;
        engine::Ref<engine::SceneObject> made = MgrBase::ResMgr::LoadInstan(path);
        if (!made) return;  // logged by the loader; the skin stays
        engine::Ref<Mono::Drive> car = made->GetComponent<Mono::Drive>();
        if (!car) {
            engine::Log::Error("[RoleBase] [{}] has no car component, showing no car", path);
            engine::Destroy(made);
            return;
        }
        car->owner = engine::Ref<RoleBase>(*this);
        if (body) Mount(made->GetTransform(), body);
        drive = car;
    }
    drive->Owner().SetActive(true);
    SetSkin(false);
}

// Riders get off before the car is deactivated, then the role's own skin returns.
void RoleBase::HideDrive() {
    UnloadAllDrives();
    if (drive) drive->Owner().SetActive(false);
    SetSkin(true);
}

// Follows SetDrag: a rider is listed only after its buff was accepted, and its index is read
// before it is added.
void RoleBase::OnDriveLoad(RoleBase& beLoader) {
    const engine::Ref<RoleBase> rider(beLoader);
    if (std::find(beLoaders.begin(), beLoaders.end(), rider) != beLoaders.end()) return;
    // NOTE: boarding needs a car to sit in; without one (no car shown, or its template missing) nobody boards.
    if (!drive || !drive->loadRoot || !drive->Owner().ActiveSelf()) return;
    auto* buff = dynamic_cast<Buff::BeLoad*>(beLoader.SetBuff(Buff::Type::BeLoad, engine::Ref<RoleBase>(*this)));
    if (buff == nullptr) return;
    buff->SetIndex(draveLoadingCount());
    beLoaders.push_back(rider);
}

void RoleBase::UnloadAllDrives() {
    const std::vector<engine::Ref<RoleBase>> riders = beLoaders;
    for (const auto& role : riders)
        if (role) role->SetBuffOff(Buff::Type::BeLoad, true);
    beLoaders.clear();
}

void RoleBase::UnloadDrive(RoleBase& beLoader) {
    const engine::Ref<RoleBase> role(beLoader);
    auto found = std::find(beLoaders.begin(), beLoaders.end(), role);
    if (found == beLoaders.end()) return;
    // Same order as ReleaseDrag: out of the list first, then the buff, then the remaining riders
    // renumbered from 0.
    beLoaders.erase(found);
    beLoader.SetBuffOff(Buff::Type::BeLoad, true);
    for (std::size_t i = 0; i < beLoaders.size(); ++i) {
        if (!beLoaders[i] || !beLoaders[i]->buffs) continue;
        if (auto* buff = dynamic_cast<Buff::BeLoad*>(beLoaders[i]->buffs->Find(Buff::Type::BeLoad)))
            buff->SetIndex(static_cast<std::int32_t>(i));
    }
}

bool RoleBase::OnPickDressItem(const engine::Ref<engine::SceneObject>& modelPfb,
                               std::shared_ptr<const engine::Sprite> sp) {
    // One disguise at a time: false tells the caller that the item was not taken and the held one
    // is unchanged.
    if (dressPfb) return false;
    dressPfb = modelPfb;
    if (auto input = PlayerInput()) input->ShowDressItem(std::move(sp));
    return true;
}

bool RoleBase::OnUseDressItem() {
    if (!dressPfb) return true;
    // The disguise is given up only once the buff is on, so a refusal keeps it for another try.
    // With none held the method returns true and does nothing.
    if (SetBuff(Buff::Type::Dress, dressPfb) == nullptr) return false;
    dressPfb = {};
    return true;
}

void RoleBase::PickTrap() {
    if (model) model->trapCount.Value(model->trapCount.Value() + 1);
}

void RoleBase::SetTrap() {
    if (!model) return;
    // The count is lowered without being looked at first, so call this only for a role that holds
    // a trap.
    model->trapCount.Value(model->trapCount.Value() - 1);
    Stage::SetTrap(GetTransform().Position());
}

// ==== teardown ====

void RoleBase::UnregisterColliders() {
    for (const auto& collider : clds) ColliderMgr::Instance().Unregister(collider);
    for (const auto& collider : trgs) ColliderMgr::Instance().Unregister(collider);
}

// The gates are let go first, so that a late gate change cannot hook an input source again after
// it has been unhooked below. Sources already destroyed read as null and are skipped.
void RoleBase::OnDestroy() {
    UnregisterColliders();
    Listen_InputEnable(false);
    if (auto* input = moveInput.Get()) ListenMove(*input, false);
    if (auto* input = jumpInput.Get()) ListenJump(*input, false);
    if (auto* input = attakeInput.Get()) ListenAttake(*input, false);
    // The head panel lets go of the model and the buffs before they go (it may outlive this component).
    if (headPanel) headPanel->OnRoleGone();
    buffs.reset();
}

}  // namespace Orvane::PlayStage
