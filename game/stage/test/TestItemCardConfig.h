#pragma once

#include "game/stage/stage/Stage.h"
#include "game/shell/common/ItemCardType.h"
#include "game/shell/common/Lineup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <memory>
#include <vector>

namespace Orvane::PlayStage::Role {
class Model;
}

namespace Orvane::Demo {

// A test scene's own match: started in a play scene opened directly (no game manager), with a chosen or random
// side, a random role and skin, and a chosen or random card set; the player gets 500 coins when the match starts
// and 100 more every 5 s until it ends.
// - With the game manager it removes itself at once (the game builds its own matches).
// - A hunter needs a gun card: with random cards the draw is repeated until it holds the RPG; a hunter test that
//   cannot draw one (no card to draw, or no RPG in the configuration) builds nothing and says so.
// - Its subscriptions to the stage and its coin interval end when it is removed, also before the stage goes.
class TestItemCardConfig : public engine::Behaviour {
public:
    Lineup lineup = Lineup::Escaper;
    bool randomLineUp = false;
    int cardLv = 2;
    bool useRandomCard = false;
    int randomCardCount = 4;
    std::vector<ItemCard::Type> cardTypes;
    int addCoinTimer = 0;  // the coin interval's id

    // The player's coins while a match runs (null before its start and after its end).
    Observable<std::int32_t>* playerCoin() const;

    static constexpr std::int32_t kStartCoins = 500;
    static constexpr std::int32_t kCoinsEach = 100;
    static constexpr float kCoinSeconds = 5;

    BOOST_DESCRIBE_CLASS(TestItemCardConfig, (engine::Behaviour),
                         (lineup, randomLineUp, cardLv, useRandomCard, randomCardCount, cardTypes), (), ())

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Builds the match on the stage; false (logged) when it cannot.
    bool SetUpMatch(const engine::Ref<PlayStage::Stage>& stage);
    void OnStageStart(const engine::Ref<PlayStage::Stage>& stage);
    void OnStageEnd();
    void Listen(bool isOn);

    std::shared_ptr<PlayStage::Role::Model> coinModel_;
    bool listening_ = false;
};
ENGINE_TYPE_NAME(TestItemCardConfig, "Orvane.Demo.TestItemCardConfig")

}  // namespace Orvane::Demo
