/*
 * Builds each role's buff instances from the installed kind table and runs their life cycle.
 * SetBuffOn settles repeats first, then lets the active buffs refuse the newcomer or be ended by
 * it, and only then starts it. Removal, killing and a duration running out take separate hooks but
 * meet in End, which resets the shared state. Instances are reused, so a kind must undo in OnEnd
 * what it did in OnStart.
 */
#include "game/stage/buff/BuffBase.h"

#include "game/stage/role/RoleBase.h"
#include "framework/core/util/UtilReflection.h"
#include "engine/base/Failure.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Enum.h"

#include <fmt/format.h>

#include <utility>

namespace Orvane::PlayStage::Buff {

namespace {

struct Kinds {
    Base::TypeTable types;
    Base::TypeSet all;
};

Kinds& Installed() {
    static Kinds kinds;
    return kinds;
}

}  // namespace

// ==== Dict ====

Dict::Dict() = default;
Dict::~Dict() = default;

Base* Dict::Find(Type type) const {
    auto found = items_.find(type);
    return found == items_.end() ? nullptr : found->second.get();
}

bool Dict::IsActive(Type type) const {
    const Base* buff = Find(type);
    return buff != nullptr && buff->isOn.Value();
}

// ==== kind registry ====

Base::~Base() { cdTimer.Dispose(); }

void Base::InstallTypes(const engine::ClassRegistry& registry) {
    Kinds made;
    for (const auto& [kind, entry] :
         Util::Reflection::Enum2Types<Type>("Orvane.PlayStage.Buff.", nullptr, true, registry)) {
        if (entry == nullptr) continue;
        made.types.emplace(kind, entry);
        made.all.insert(kind);
    }
    // The table is swapped in only once complete, replacing any earlier one as a whole.
    Installed() = std::move(made);
}

const Base::TypeTable& Base::types() { return Installed().types; }
const Base::TypeSet& Base::allTypes() { return Installed().all; }

std::string Base::KindName() const { return engine::EnumName(type); }

// ==== entry points ====

std::unique_ptr<Dict> Base::CreateDict(const engine::Ref<RoleBase>& role, const TypeTable* table) {
    if (!role) throw engine::MissingObject("PlayStage.Buff.Base: CreateDict needs a role");
    auto dict = std::make_unique<Dict>();
    for (const auto& [kind, entry] : table ? *table : types()) {
        if (entry == nullptr) continue;
        std::unique_ptr<engine::Object> made = entry->Create();
        auto* buff = dynamic_cast<Base*>(made.get());
        if (buff == nullptr)
            throw engine::InvalidCast(fmt::format("PlayStage.Buff.Base: [{}] is not a buff", entry->Name()));
        // Ownership moves to the Base pointer only after the cast succeeded; until then made still
        // frees the object if the throw above is taken.
        made.release();
        std::unique_ptr<Base> owned(buff);
        owned->type = kind;
        owned->dict = dict.get();
        owned->role = role;
        Base& placed = *dict->items_.emplace(kind, std::move(owned)).first->second;
        // Init reads type and role for the log name, so both are set before it.
        placed.Init();
    }
    return dict;
}

Base* Base::SetBuffOn(RoleBase& role, Type type, const engine::Box& arg) {
    if (!role.buffs) return nullptr;
    // Dead and Exited are final: nothing knocks, drags, crawls or kills a role that has left play again.
    if (role.hasLeft()) return nullptr;
    Base* buff = role.buffs->Find(type);
    if (buff == nullptr) return nullptr;
    if (buff->isOn.Value()) {
        if (buff->mulStartType() == MulStartType::None) return buff;
        // Tests the whole value, not the flag: Restart combined with ResetCD or Multiple goes to
        // the else branch and does not restart.
        if (buff->mulStartType() == MulStartType::Restart) {
            // An exact Restart has no Multiple flag, so this is a full end. The fresh start below
            // must still pass the other active buffs.
            SetBuffOff(role, type, {});
        } else {
            if (buff->isResetCD()) buff->SetCD();
            if (buff->canMultiple()) buff->Multiple(true);
            return buff;
        }
    }
    for (const auto& [kind, active] : role.buffs->items_) {
        if (!active->isOn.Value()) continue;
        // Block is asked before exclude, so an active buff that blocks the newcomer wins even when
        // the newcomer would have ended it.
        if (const std::optional<TypeSet> blocks = active->block(); blocks && blocks->contains(type)) return nullptr;
        if (const std::optional<TypeSet> excludes = buff->exclude(); excludes && excludes->contains(kind)) {
            active->Kill();
            continue;
        }
        switch (active->OnNewBuff(type)) {
            case BuffHandleResult::KillSelf: active->Kill(); break;
            case BuffHandleResult::KillOther: return nullptr;
            case BuffHandleResult::BothAlive: break;
        }
    }
    buff->Start(arg);
    return buff;
}

Base* Base::SetBuffOff(RoleBase& role, Type type, const engine::Box& arg) {
    if (!role.buffs) return nullptr;
    Base* buff = role.buffs->Find(type);
    if (buff == nullptr) return nullptr;
    if (buff->isOn.Value()) {
        // Each removal takes one level first: a start plus two repeats gives level 2, so the third
        // removal ends the buff.
        if (buff->canMultiple() && buff->multipleLv > 0)
            buff->Multiple(false);
        else
            buff->SetOff(arg);
    }
    return buff;
}

void Base::KillAll(RoleBase& role) {
    if (!role.buffs) return;
    // isOn is read at each buff's turn, since a hook of an earlier one may have switched it off.
    for (const auto& [kind, buff] : role.buffs->items_)
        if (buff->isOn.Value()) buff->Kill();
}

// ==== steps ====

void Base::Init() {
    _logHead = (role ? role->model ? role->model->identity : std::string("Role.?") : std::string("Role.?")) +
               ".buffs[" + KindName() + "]";
    isOn.name = _logHead + ".isOn";
    cdTimer.onEnd.Add(engine::Event<>::Handler::Bind<&Base::Timesup>(*this));
    OnInit();
}

void Base::Start(const engine::Box& arg) {
    OnStart(arg);
    isOn.Value(true);
    // cd() is read after OnStart, so a kind may set there what its duration depends on, as CDCrawl
    // does with lockTime.
    SetCD();
}

void Base::End(const engine::Box& arg) {
    isOn.Value(false);
    multipleLv = 0;
    OnEnd(arg);
    ClearCD();
}

void Base::Kill() {
    OnKill();
    // The empty argument tells OnEnd that this is no ordinary release: a killed BeDrag does not
    // start a crawl.
    End({});
}

void Base::SetOff(const engine::Box& arg) {
    OnSetOff(arg);
    End(arg);
}

void Base::Timesup() {
    OnTimesup();
    // OnTimesup may have ended the buff already (a lock running out kills the role, whose buffs all end).
    if (isOn.Value()) End({});
}

void Base::SetCD() {
    if (cd() > 0) cdTimer.Set(cd(), true);
}

void Base::ClearCD() {
    // A kind with a changing cd() must keep it above 0 while on, or its running timer is not
    // cancelled here.
    if (cd() > 0) cdTimer.Kill();
}

void Base::Multiple(bool on) {
    // Has no lower bound itself; SetBuffOff steps down only from a level above 0.
    multipleLv += on ? 1 : -1;
    OnMultiple(on);
}

}  // namespace Orvane::PlayStage::Buff
