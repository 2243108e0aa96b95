#pragma once

#include "tests/game/stage/support/LifeFixture.h"
#include "game/stage/card/ItemCardBase.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "framework/core/timer/Timer.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {

// Roles of a match holding item cards, on the floor of the life fixture's stage and listed in its context, with
// the run's card controllers installed and the configuration's cards (1001 Rushing ... 1007 Cube).
class CardFixture : public LifeFixture {
protected:
    using CardType = Orvane::ItemCard::Type;
    using CardPtr = std::shared_ptr<Model::ItemCard::Base>;

    CardFixture() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        Orvane::ItemCard::Mgr::Reset();
        CfgMgr().LoadAndInitSelf();
        ItemCard::Base::InstallTypes(engine::ClassRegistry::Global());
    }
    ~CardFixture() override { Orvane::ItemCard::Mgr::Reset(); }

    // A match model of the configured card id with the card skin.
    static CardPtr Card(const std::string& id, const std::string& skin = "1001") {
        return Orvane::ItemCard::Mgr::CreateModel(Config::ItemCard::Base::Dict().at(id),
                                                  Data::ItemCard::Base::CreateSimple(1, skin));
    }

    // A role of side holding cards, coins before its controllers are made, entered in the stage's context.
    Built Holder(Lineup side, Vector3 at, std::vector<CardPtr> cards, int coin = 200, int index = 0) {
        Built b = BuildRole(at);
        b.role->SetSkin(MakeSkin());
        auto model = std::make_shared<Role::Model>(index, true, Data::Role::Base::CreateSimple(0, "default"),
                                                   Side(side), std::move(cards));
        model->coin.Value(coin);
        b.role->OnCreate(model);
        (side == Lineup::Hunter ? stage->ctx.hunters : stage->ctx.escapers).push_back(b.role);
        StepFrames(1);
        return b;
    }

    static std::shared_ptr<ItemCard::Base> CtrlerOf(const Built& b, CardType type) {
        for (const auto& [kind, ctrler] : b.role->cards)
            if (kind == type) return ctrler;
        return nullptr;
    }
    static int Coin(const Built& b) { return b.role->model->coin.Value(); }
    static int Hp(const Built& b) { return b.role->model->hp.Value(); }
    static void SetHpTo(const Built& b, int hp) {
        const int now = Hp(b);
        if (hp != now) b.role->SetHP(hp - now);
    }
    void Advance(double seconds) {
        for (double t = 0; t < seconds; t += kDt) StepFrames(1);
    }
};

}  // namespace Orvane::PlayStage::testing
