#pragma once

#include "game/stage/buff/BuffDict.h"
#include "game/stage/buff/BuffType.h"
#include "framework/core/reactive/Observable.h"
#include "framework/core/timer/CDTimer.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Box.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {
class ClassEntry;
class ClassRegistry;
}  // namespace engine

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Buff {

// A status effect on one role. Every role owns one instance of every kind for the whole match (CreateDict);
// SetBuffOn switches a kind's instance on, SetBuffOff (or its duration running out) switches it off.
// - Blocking: a newcomer is refused while an active buff's block holds its kind. Exclusion: a newcomer ends the
//   active buffs its exclude holds. Active buffs are asked in ascending kind value; a refusal keeps what the walk
//   already ended.
// - A repeated application of an active kind does what mulStartType says: None nothing, exactly Restart a full
//   end and a fresh start, otherwise ResetCD restarts the duration and Multiple stacks one level.
// - Start: OnStart, isOn true, duration. End: isOn false, multipleLv 0, OnEnd, duration cancelled; so OnEnd may
//   apply other buffs without being blocked by itself, and an early end is never ended again by its old timer.
// - A role that has left play (status Dead or Exited) takes no new buff: SetBuffOn refuses every kind.
// - Nothing is caught: an error raised by a kind's hook reaches the caller.
// - Main thread only. Instances live as long as their dictionary (the role's); the pending end of the duration is
//   cleared with the instance.
class Base : public engine::Object {
public:
    // What a repeated application of an active kind does (flags).
    enum class MulStartType : std::int32_t { None = 0, Restart = 1, ResetCD = 2, Multiple = 4 };
    // The answer of an active buff to a newcomer.
    enum class BuffHandleResult : std::int32_t { BothAlive = 0, KillSelf = 1, KillOther = 2 };
    using TypeSet = std::set<Type>;
    // Kind to the class that implements it, in ascending kind value; null entries are skipped.
    using TypeTable = std::map<Type, const engine::ClassEntry*>;

    ~Base() override;

    std::string _logHead;  // "Role.E0.buffs[Crawl]"
    Type type{};
    Timer::CDTimer cdTimer;        // the duration, read by the HUD
    Observable<bool> isOn{false};  // named _logHead + ".isOn" by Init
    Dict* dict = nullptr;          // the dictionary that owns this instance
    engine::Ref<RoleBase> role;
    std::int32_t multipleLv = 0;  // stack level of a stackable kind; 0 when single or off

    // --- the kind registry of the run ---
    // Installs the kinds registered in registry under "Orvane.PlayStage.Buff.<kind>" (the stage registration
    // calls it once the kinds are registered); kinds with no class are left out.
    static void InstallTypes(const engine::ClassRegistry& registry);
    static const TypeTable& types();
    static const TypeSet& allTypes();

    // --- the three entry points (through RoleBase::SetBuff and SetBuffOff) ---
    // One instance of every kind of table (types() when none), each Init-ed, for role.
    static std::unique_ptr<Dict> CreateDict(const engine::Ref<RoleBase>& role, const TypeTable* table = nullptr);
    // The instance when the kind is on after the call (started, or already on); null when refused or missing.
    static Base* SetBuffOn(RoleBase& role, Type type, const engine::Box& arg = {});
    // The instance (null only for a kind missing from the dictionary); nothing happens when it was off.
    static Base* SetBuffOff(RoleBase& role, Type type, const engine::Box& arg = {});
    // Kills every active buff of role in ascending kind value (OnKill, then the end with no argument), for a role
    // that leaves play.
    static void KillAll(RoleBase& role);

    // --- what a kind says of itself ---
    virtual void Log(const std::string& fn, const std::string& args) {}
    virtual std::int32_t weight() const { return 0; }
    // Seconds; 0 or less: no duration, the buff ends only when removed or killed.
    virtual float cd() const { return -1; }
    // Kinds that may not start while this buff is on; none when empty.
    virtual std::optional<TypeSet> block() const { return std::nullopt; }
    // Active kinds this buff ends when it starts; none when empty.
    virtual std::optional<TypeSet> exclude() const { return std::nullopt; }
    virtual BuffHandleResult OnNewBuff(Type type) { return BuffHandleResult::BothAlive; }
    virtual MulStartType mulStartType() const { return MulStartType::None; }

    bool isRestart() const { return Has(MulStartType::Restart); }
    bool isResetCD() const { return Has(MulStartType::ResetCD); }
    bool canMultiple() const { return Has(MulStartType::Multiple); }

    BOOST_DESCRIBE_CLASS(Base, (), (), (), ())

protected:
    Base() = default;

    // --- hooks of a kind ---
    virtual void OnInit() {}
    virtual void OnStart(const engine::Box& arg) {}
    virtual void OnKill() {}
    virtual void OnSetOff(const engine::Box& arg) {}
    virtual void OnTimesup() {}
    virtual void OnEnd(const engine::Box& arg) {}
    virtual void OnMultiple(bool isOn) {}

    // The class name of the kind ("Crawl"), for _logHead.
    virtual std::string KindName() const;

private:
    bool Has(MulStartType flag) const {
        return (static_cast<std::int32_t>(mulStartType()) & static_cast<std::int32_t>(flag)) != 0;
    }
    void Init();
    void Start(const engine::Box& arg);
    void End(const engine::Box& arg);
    void Kill();
    void SetOff(const engine::Box& arg);
    void Timesup();
    void SetCD();
    void ClearCD();
    void Multiple(bool isOn);
};
ENGINE_TYPE_NAME(Base, "Orvane.PlayStage.Buff.Base")

BOOST_DESCRIBE_ENUM(Base::MulStartType, None, Restart, ResetCD, Multiple)
BOOST_DESCRIBE_ENUM(Base::BuffHandleResult, BothAlive, KillSelf, KillOther)

constexpr Base::MulStartType operator|(Base::MulStartType a, Base::MulStartType b) {
    return Base::MulStartType(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace Orvane::PlayStage::Buff
