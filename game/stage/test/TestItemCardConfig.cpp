/*
 * Builds a test match in a play scene that has no game manager and feeds the player coins while it
 * runs. Start loads the configuration, subscribes to the stage's events and then calls SetUpMatch,
 * which fills one GameStartConfig and passes it through InitCtrler to BuildCtrler. The stage's
 * Start event leads to OnStageStart, which keeps the player's model and begins the coin interval.
 * The End event and OnDestroy both lead to OnStageEnd, so coinModel_ is set just while that
 * interval exists. Subscribing comes before the build, so a Start event raised during it would be
 * heard too.
 */
#include "game/stage/test/TestItemCardConfig.h"

#include "game/stage/build/BuildCtrler.h"
#include "game/stage/build/InitCtrler.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/stage/stage/StageEntry.h"
#include "game/shell/common/GameStartConfig.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/core/timer/Timer.h"
#include "framework/core/util/UtilRandom.h"
#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>

namespace Orvane::Demo {

using PlayStage::Stage;

namespace {

// A null entry counts as not being the RPG, so the predicate can run over a list without a filter
// first.
bool IsRpg(const std::shared_ptr<const Config::ItemCard::Base>& cfg) { return cfg && cfg->type == "RPG"; }

}  // namespace

// Repeating the current state does nothing, so OnDestroy may switch listening off even when Start
// returned before switching it on.
void TestItemCardConfig::Listen(bool isOn) {
    if (listening_ == isOn) return;
    listening_ = isOn;
    // Both bindings are made anew in each call, so Off finds what On added by the same method and
    // object, not by a stored handle.
    const auto onStart = Stage::StageAction::Bind<&TestItemCardConfig::OnStageStart>(*this);
    const auto onEnd = Stage::Action::Bind<&TestItemCardConfig::OnStageEnd>(*this);
    if (isOn) {
        Stage::On(Stage::Event::Start, onStart);
        Stage::On(Stage::Event::End, onEnd);
    } else {
        Stage::Off(Stage::Event::Start, onStart);
        Stage::Off(Stage::Event::End, onEnd);
    }
}

void TestItemCardConfig::Start() {
    try {
        CfgMgr().LoadAndInitSelf();
    } catch (const std::exception& e) {
        engine::Log::Error("[TestItemCardConfig] no match without the configuration: {}", e.what());
        return;
    }
    Listen(true);
    if (FrameworkFacade<GameMgr>::HasInstance()) {
        // The subscriptions made just above are undone by OnDestroy when the component goes.
        engine::Destroy(engine::Ref<engine::Component>(*this));  // the game builds its own matches
        return;
    }
    // Overwrites the side chosen in the scene, so it must come before SetUpMatch reads lineup.
    if (randomLineUp) lineup = engine::Random::Range(0, 2) == 0 ? Lineup::Escaper : Lineup::Hunter;
    const engine::Ref<Stage> stage = Stage::Instance();
    if (!stage) {
        engine::Log::Error("[TestItemCardConfig] [{}] finds no stage to start a match on", Owner().Name());
        return;
    }
    SetUpMatch(stage);
}

bool TestItemCardConfig::SetUpMatch(const engine::Ref<Stage>& stage) {
    const bool hunter = lineup == Lineup::Hunter;
    const auto& all = Config::ItemCard::Base::List();
    // Refused before any draw: the hunter's draw below would never end.
    if (useRandomCard && hunter && (randomCardCount < 1 || std::ranges::none_of(all, IsRpg))) {
        engine::Log::Error(
            "[TestItemCardConfig] a hunter draws cards until they hold the RPG card, which {} random "
            "card(s) of {} never do: no match is built",
            randomCardCount, std::ranges::none_of(all, IsRpg) ? "a list without it" : "the list");
        return false;
    }
    auto config = std::make_shared<GameStartConfig>();
    const auto& roles = hunter ? Config::Role::Base::Hunters() : Config::Role::Base::Escapers();
    if (roles.empty()) {
        engine::Log::Error("[TestItemCardConfig] the configuration has no {} role: no match is built",
                           hunter ? "hunter" : "escaper");
        return false;
    }
    config->roleConfig = Util::Random::List(roles);
    // The skin comes from the ids of the role just drawn, so roleConfig has to be set first.
    config->roleData = Data::Role::Base::CreateSimple(1, Util::Random::Range(config->roleConfig->skinIds));
    if (useRandomCard) {
        do {
            // A negative count becomes 0: -3 draws no cards. For a hunter the count is at least 1
            // by now.
            config->cardConfigs = Util::Random::Pick(all, std::max(randomCardCount, 0));
        } while (hunter && std::ranges::none_of(config->cardConfigs, IsRpg));
    } else {
        const auto& mine = ItemCard::Mgr::myModels();
        // Cards keep the order of cardTypes, and a kind listed twice is added twice. An empty list
        // gives a match without cards, while one kind the player lacks refuses the whole match.
        for (ItemCard::Type type : cardTypes) {
            auto found = mine.find(type);
            if (found == mine.end() || !found->second || !found->second->config) {
                engine::Log::Error("[TestItemCardConfig] the player has no card of kind [{}]: no match is built",
                                   static_cast<int>(type));
                return false;
            }
            config->cardConfigs.push_back(found->second->config);
        }
    }
    // One simple record per card taken (a random draw takes no more cards than the list holds).
    for (std::size_t i = 0; i < config->cardConfigs.size(); ++i)
        config->cardDatas.push_back(Data::ItemCard::Base::CreateSimple(cardLv, "1001"));
    // Placed after the last refusal, so a rejected set-up leaves the physics world's rules as they
    // were.
    PlayStage::StageEntry::ApplyPhysicsRules(engine::PhysicsWorld::Current());
    try {
        return PlayStage::BuildCtrler::Build(PlayStage::InitCtrler::Init(config), stage);
    } catch (const std::exception& e) {
        engine::Log::Error("[TestItemCardConfig] the match could not be built: {}", e.what());
        return false;
    }
}

// Points into the model held by coinModel_, so callers should ask again rather than keep the
// pointer past the match.
Observable<std::int32_t>* TestItemCardConfig::playerCoin() const { return coinModel_ ? &coinModel_->coin : nullptr; }

void TestItemCardConfig::OnStageStart(const engine::Ref<Stage>& stage) {
    // Ends an earlier interval first. If Start came twice without an End, the first id would be
    // overwritten and both intervals would go on adding coins.
    OnStageEnd();
    const engine::Ref<PlayStage::RoleBase> player =
        stage && stage->ctx.uiInput ? stage->ctx.uiInput->role : engine::Ref<PlayStage::RoleBase>();
    if (!player || !player->model) {
        engine::Log::Error("[TestItemCardConfig] the match has no player to give coins to");
        return;
    }
    coinModel_ = player->model;
    // The player has 500 coins at once, 600 after 5 s and 700 after 10 s if none are spent.
    coinModel_->coin.Value(kStartCoins);
    // The interval holds the model weakly, so it does not prolong the model's life, and a tick
    // after the model is gone does nothing.
    const std::weak_ptr<PlayStage::Role::Model> model = coinModel_;
    addCoinTimer = Timer::SetInterval(
        [model] {
            if (auto m = model.lock()) m->coin.Value(m->coin.Value() + kCoinsEach);
        },
        kCoinSeconds);
}

void TestItemCardConfig::OnStageEnd() {
    // The model doubles as the sign that an interval was started, so an id that was never assigned
    // is not cleared.
    if (coinModel_) Timer::ClearTimer(addCoinTimer);
    coinModel_.reset();
}

void TestItemCardConfig::OnDestroy() {
    // Unsubscribing first means no stage event can start a new interval after the clean-up.
    Listen(false);
    OnStageEnd();
}

}  // namespace Orvane::Demo
