#pragma once

#include "game/shell/common/ItemCardType.h"
#include "framework/core/reactive/Observable.h"
#include "framework/core/timer/CDTimer.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::PlayStage {
class RoleBase;
namespace Role {
class Model;
}
}  // namespace Orvane::PlayStage

namespace Orvane::PlayStage::ItemCard {

// The in-match controller of one of a role's item cards: whether the card can be used now (enable) and what a
// use does (Execute). A use that succeeds starts the card's cooldown and then costs the role the card's price;
// one that fails costs nothing. The classes of the kinds are installed into the card registry by the stage's
// registration (ItemCard::Mgr::SetCtrlerType).
// - Made by CreateDict (from the role's OnCreate): model and role are set, then Init.
// - The enable rule runs at Init, on every change of the role's coins, at the end of the cooldown and on
//   SetExtraEnable; never when the cooldown starts or its length changes.
// - Its subscriptions (the role's coins, the card's cooldown length, its own timer) are removed when it is
//   destroyed; it lives as long as its role's card list.
// - Main thread only.
class Base : public engine::Object {
public:
    // The controllers of a role, in the order of its card models (insertion order: walks are deterministic).
    using Dict = std::vector<std::pair<Orvane::ItemCard::Type, std::shared_ptr<Base>>>;

    std::string _logHead;                                           // "Role.E0.cards[Rushing]"
    Orvane::ItemCard::Type type = Orvane::ItemCard::Type::Rushing;  // no one sets it; the model's type is the kind
    std::shared_ptr<Orvane::Model::ItemCard::Base> model;
    engine::Ref<RoleBase> role;
    Timer::CDTimer timer;  // the use cooldown; its length follows the model's cooldown
    Observable<bool> enable{false};
    bool extraEnable = true;  // an outside switch; nothing in a match changes it

    ~Base() override;

    // Called once model and role are set: the log head, the enable rule's subscriptions. MissingObject without
    // a model or a role with a model.
    virtual void Init();
    // The card's action; true when it succeeded. dir is not read by any kind.
    virtual bool Execute(engine::Vector2 dir) = 0;

    // A use (a card button's tap, the AI's choice): nothing while enable is false; else Execute, and only when
    // it succeeded the cooldown starts (when its length is above 0) and then the role pays the cost.
    void OnUITap(engine::Vector2 dir = {});
    void SetExtraEnable(bool value);

    // The controller's class name ("Rushing"), for the log head.
    virtual std::string_view ClassName() const = 0;

    // Installs into the card registry the controller class of every kind registered in registry under
    // "Orvane.PlayStage.ItemCard.<kind>"; a kind with none is left as it was. The stage registration calls it
    // once the kinds are registered.
    static void InstallTypes(const engine::ClassRegistry& registry);
    // One controller per model, made by the installed class of its kind; a second model of one kind replaces the
    // first in place. A kind with no installed class is logged and left out.
    static Dict CreateDict(const std::vector<std::shared_ptr<Orvane::Model::ItemCard::Base>>& models,
                           const engine::Ref<RoleBase>& role);

    BOOST_DESCRIBE_CLASS(Base, (), (), (), ())

protected:
    // The configuration's card kind name ("RPG") and the data's skin id ("1001"); empty when missing.
    std::string CardTypeName() const;
    std::string SkinId() const;

private:
    void EnableRule();
    void On_coin_VC(const std::int32_t& nv, const std::int32_t& ov);
    void On_cooldown_VC(const float& nv, const float& ov);
    void OnTimerEnd();
    void Unsubscribe();

    std::shared_ptr<Role::Model> roleModel_;  // whose coins are listened to; kept so the listener can go later
};
ENGINE_TYPE_NAME(Base, "Orvane.PlayStage.ItemCard.Base")

}  // namespace Orvane::PlayStage::ItemCard
