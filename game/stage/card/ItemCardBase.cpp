/*
 * Ties a card's usability to the role's coins, the cooldown timer and an outside switch, and
 * builds a role's controllers from its card models. CreateDict finds the classes that InstallTypes
 * put into the card registry, so that one runs first; it then sets model and role and calls Init.
 * From then on coin changes and the timer's end lead to EnableRule, which writes enable. OnUITap
 * reads enable, runs Execute and, on success, starts the timer and pays.
 */
#include "game/stage/card/ItemCardBase.h"

#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "framework/core/util/UtilReflection.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/reflect/Enum.h"

#include <algorithm>

namespace Orvane::PlayStage::ItemCard {

namespace {
using CoinHandler = IObservable<std::int32_t>::Handler;
using CooldownHandler = IObservable<float>::Handler;
using EndHandler = engine::Event<>::Handler;
}  // namespace

// The handlers are bound to this object, while the role's model can outlive it, so they must come
// off here.
Base::~Base() { Unsubscribe(); }

void Base::Init() {
    if (!model) throw engine::MissingObject("PlayStage.ItemCard: Init needs a card model");
    if (!role || !role->model) throw engine::MissingObject("PlayStage.ItemCard: Init needs a role with a model");
    // Keeps a second Init on the same model from attaching each handler twice.
    Unsubscribe();
    _logHead = role->model->identity + ".cards[" + std::string(ClassName()) + "]";
    enable.name = _logHead + ".enable";
    // Set before the subscriptions, since EnableRule returns early without it and the first run
    // would be lost.
    roleModel_ = role->model;
    roleModel_->coin.OnAndInit(CoinHandler::Bind<&Base::On_coin_VC>(*this));
    model->cooldown.OnAndInit(CooldownHandler::Bind<&Base::On_cooldown_VC>(*this));
    timer.onEnd += EndHandler::Bind<&Base::OnTimerEnd>(*this);
}

// Removal binds the same methods to the same object again instead of keeping the added handlers.
// Before the first Init roleModel_ is null and the coin part is skipped.
void Base::Unsubscribe() {
    if (roleModel_) roleModel_->coin.Off(CoinHandler::Bind<&Base::On_coin_VC>(*this));
    if (model) model->cooldown.Off(CooldownHandler::Bind<&Base::On_cooldown_VC>(*this));
    timer.onEnd -= EndHandler::Bind<&Base::OnTimerEnd>(*this);
    roleModel_.reset();
}

void Base::EnableRule() {
    if (!roleModel_ || !model) return;
    // Coins equal to the cost are enough: with the timer idle, 5 coins open a card costing 5 and 4
    // do not.
    enable.Value(extraEnable && !timer.isRunning() && roleModel_->coin.Value() >= model->cost.Value());
}

void Base::On_coin_VC(const std::int32_t&, const std::int32_t&) { EnableRule(); }

// Passes on the new length without starting the timer.
void Base::On_cooldown_VC(const float& nv, const float&) { timer.Set(nv, false); }

void Base::OnTimerEnd() { EnableRule(); }

void Base::SetExtraEnable(bool value) {
    extraEnable = value;
    EnableRule();
}

void Base::OnUITap(engine::Vector2 dir) {
    if (!enable.Value()) return;
    if (!Execute(dir)) return;
    const float cd = model->cooldown.Value();
    if (cd > 0) timer.Set(cd, true);
    // Paying runs the enable rule, which sees the running cooldown and closes the card.
    const std::int32_t cost = model->config ? model->config->cost : 0;
    if (roleModel_) roleModel_->coin.Value(roleModel_->coin.Value() - cost);
}

std::string Base::CardTypeName() const { return model && model->config ? model->config->type : std::string(); }

std::string Base::SkinId() const { return model && model->data ? model->data->useSkinId().Value() : std::string(); }

void Base::InstallTypes(const engine::ClassRegistry& registry) {
    for (const auto& [kind, entry] :
         Util::Reflection::Enum2Types<Orvane::ItemCard::Type>("Orvane.PlayStage.ItemCard.", nullptr, true, registry))
        if (entry != nullptr) Orvane::ItemCard::Mgr::SetCtrlerType(kind, entry);
}

Base::Dict Base::CreateDict(const std::vector<std::shared_ptr<Orvane::Model::ItemCard::Base>>& models,
                            const engine::Ref<RoleBase>& role) {
    Dict dict;
    for (const auto& model : models) {
        if (!model) continue;
        const auto& types = Orvane::ItemCard::Mgr::ctrlerTypes();
        auto found = types.find(model->type);
        if (found == types.end() || found->second == nullptr) {
            engine::Log::Error("[PlayStage.ItemCard] no controller for the card kind [{}], leaving it out",
                               engine::EnumName(model->type));
            continue;
        }
        std::shared_ptr<Base> ctrler(Orvane::ItemCard::Mgr::NewCtrler<Base>(*model));
        ctrler->model = model;
        ctrler->role = role;
        // Needs model and role, both set just above, or it throws.
        ctrler->Init();
        // Kinds A, B, A give two entries: A, holding the third model's controller, then B.
        auto same = std::find_if(dict.begin(), dict.end(), [&](const auto& e) { return e.first == model->type; });
        if (same != dict.end())
            same->second = std::move(ctrler);
        else
            dict.emplace_back(model->type, std::move(ctrler));
    }
    return dict;
}

}  // namespace Orvane::PlayStage::ItemCard
