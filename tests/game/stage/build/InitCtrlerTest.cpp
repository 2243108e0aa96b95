/*
 * Checks how InitCtrler::Init turns a player's choices and a random generator into the lineup of a
 * match, one hunter and four escapers, without making a stage or any role object. The fixture
 * loads the configuration tables, Choices builds the input from them, and the tests read the
 * returned models directly. The generator is passed in and advances as Init draws from it, so a
 * test that expects a repeated lineup has to start again with a new generator of the same seed.
 */
#include "game/stage/build/InitCtrler.h"

#include "tests/support/EngineFixture.h"
#include "game/stage/role/Model.h"
#include "game/shell/common/GameStartConfig.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/base/Failure.h"
#include "engine/core/Random.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

class InitCtrlerTest : public engine::testing::EngineFixture {
protected:
    // Choices looks roles and cards up in static tables, so the configuration is loaded here,
    // before a test body runs. The card manager is static too and is reset on both sides of a
    // test, so that its state does not carry over.
    InitCtrlerTest() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        Orvane::ItemCard::Mgr::Reset();
        CfgMgr().LoadAndInitSelf();
    }
    ~InitCtrlerTest() override { Orvane::ItemCard::Mgr::Reset(); }

    // The player's choices: role, skin and the cards of the loadout at their levels.
    static std::shared_ptr<GameStartConfig> Choices(const std::string& roleId, const std::string& skin,
                                                    const std::vector<std::string>& cards) {
        auto gs = std::make_shared<GameStartConfig>();
        gs->roleConfig = Config::Role::Base::Dict().at(roleId);
        gs->roleData = Data::Role::Base::CreateSimple(0, skin);
        // The two lists run in parallel: entry i of cardConfigs and entry i of cardDatas describe
        // the same card, so both grow together.
        for (const std::string& id : cards) {
            gs->cardConfigs.push_back(Config::ItemCard::Base::Dict().at(id));
            gs->cardDatas.push_back(Data::ItemCard::Base::CreateSimple(1, "1001"));
        }
        return gs;
    }
    // The card levels of an AI model, in card order.
    static std::vector<int> Levels(const Role::Model& model) {
        // For an AI model, entry k is the level of card 1001 + k, which lets a whole hand be
        // compared as one vector.
        std::vector<int> levels;
        for (const auto& card : model.cards) levels.push_back(card->data->lv().Value());
        return levels;
    }
};

// The player's side decides where the player stands and who plays with it.
TEST_F(InitCtrlerTest, BothPlayerSidesPutThePlayerFirstOnItsSideAndTheAIOnEveryOtherPlace) {
    // The expected flags say who shares the player's side, the player included: for E1001 the four
    // escapers are true and the hunter false, for H1001 the reverse.
    struct Case {
        const char* role;
        Lineup side;
        std::vector<std::string> escapers;  // identities, in order
        std::vector<bool> escapersWithPlayer;
        bool hunterWithPlayer;
    };
    const std::vector<Case> cases = {
        {"E1001", Lineup::Escaper, {"Role.E0", "Role.E1", "Role.E2", "Role.E3"}, {true, true, true, true}, false},
        {"H1001", Lineup::Hunter, {"Role.E0", "Role.E1", "Role.E2", "Role.E3"}, {false, false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        engine::Rng rng(7);
        // The cards are given out of numeric order, so a loadout sorted by id would fail the
        // checks below.
        BuildCtrler::Config cfg = InitCtrler::Init(Choices(c.role, "1002", {"1003", "1001"}), rng);
        ASSERT_EQ(cfg.escapers.size(), 4u);
        ASSERT_EQ(cfg.hunters.size(), 1u);
        ASSERT_TRUE(cfg.player);
        const auto& own = c.side == Lineup::Escaper ? cfg.escapers : cfg.hunters;
        EXPECT_EQ(own[0], cfg.player) << "the player is index 0 of its side";
        EXPECT_EQ(cfg.player->index, 0);
        EXPECT_TRUE(cfg.player->isLineupWithPlayer);
        EXPECT_EQ(cfg.player->data->useSkinId().Value(), "1002");
        ASSERT_EQ(cfg.player->cards.size(), 2u) << "the loadout, in its order";
        EXPECT_EQ(cfg.player->cards[0]->config->id, "1003");
        EXPECT_EQ(cfg.player->cards[1]->config->id, "1001");
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(cfg.escapers[i]->identity, c.escapers[i]);
            EXPECT_EQ(cfg.escapers[i]->index, static_cast<int>(i));
            EXPECT_EQ(cfg.escapers[i]->isLineupWithPlayer, c.escapersWithPlayer[i]);
            EXPECT_EQ(cfg.escapers[i]->config->id, "E1001");
        }
        EXPECT_EQ(cfg.hunters[0]->identity, "Role.H0");
        EXPECT_EQ(cfg.hunters[0]->isLineupWithPlayer, c.hunterWithPlayer);
        EXPECT_EQ(cfg.hunters[0]->config->id, "H1001");
        int ais = 0;
        for (const auto* side : {&cfg.escapers, &cfg.hunters}) {
            for (const auto& model : *side) {
                // The player keeps the chosen skin and loadout, so the AI expectations do not
                // apply to it.
                if (model == cfg.player) continue;
                ++ais;
                EXPECT_EQ(model->data->lv().Value(), 3);
                EXPECT_EQ(model->data->useSkinId().Value(), "default");
                ASSERT_EQ(model->cards.size(), 7u) << "every configured card";
                // The ids run from 1001 at k = 0 to 1007 at k = 6.
                for (std::size_t k = 0; k < 7; ++k) {
                    EXPECT_EQ(model->cards[k]->config->id, std::to_string(1001 + k));
                    EXPECT_EQ(model->cards[k]->data->useSkinId().Value(), "1001");
                    const int lv = model->cards[k]->data->lv().Value();
                    EXPECT_TRUE(lv == 1 || lv == 2) << lv;
                    EXPECT_FALSE(model->cards[k]->myData) << "match data, not saved";
                }
            }
        }
        // Five models less the player leave four; a player model missing from both sides would
        // give five.
        EXPECT_EQ(ais, 4);
    }
}

// One seed, one lineup: the draws come from the given generator only, in a fixed order (the escapers' places,
// then the hunter's; per place its configuration, then one level per card).
TEST_F(InitCtrlerTest, AFixedSeedGivesAFixedLineupAndLeavesTheSharedGeneratorAlone) {
    // A twin of the shared generator, started from the same seed. If Init drew from the shared
    // one, its next value would no longer be the twin's first.
    engine::Rng probe(engine::Rng::kDefaultSeed);
    engine::Random::Seed(engine::Rng::kDefaultSeed);
    engine::Rng rng(20261228);
    BuildCtrler::Config cfg = InitCtrler::Init(Choices("E1001", "default", {"1001"}), rng);
    // Rows 0 to 2 are escapers 1 to 3 and row 3 is the hunter. Escaper 0 is the player, whose
    // cards are chosen and not drawn.
    std::vector<std::vector<int>> drawn;
    for (std::size_t i = 1; i < 4; ++i) drawn.push_back(Levels(*cfg.escapers[i]));
    drawn.push_back(Levels(*cfg.hunters[0]));
    // The card levels (1001 ... 1007) of escapers 1 to 3 and of the hunter; each configuration is E1001 / H1001.
    const std::vector<std::vector<int>> lineup = {
        {2, 2, 1, 2, 1, 2, 2},
        {1, 2, 2, 2, 1, 1, 1},
        {2, 1, 1, 2, 2, 1, 2},
        {2, 2, 2, 1, 2, 2, 1},
    };
    // An added, dropped or reordered draw shifts the values after it, so a change to the drawing
    // order in Init shows up here.
    EXPECT_EQ(drawn, lineup);
    EXPECT_EQ(engine::Random::Shared().Next(), probe.Next()) << "the shared generator was not drawn from";

    // The same seed again gives the same lineup; another seed another one.
    engine::Rng again(20261228);
    BuildCtrler::Config same = InitCtrler::Init(Choices("E1001", "default", {"1001"}), again);
    engine::Rng other(1);
    BuildCtrler::Config different = InitCtrler::Init(Choices("E1001", "default", {"1001"}), other);
    // One differing hand among the three is enough, since levels are just 1 or 2 and single hands
    // may agree by chance. Row i - 1 belongs to escaper i.
    bool differs = false;
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(Levels(*same.escapers[i]), drawn[i - 1]);
        differs = differs || Levels(*different.escapers[i]) != drawn[i - 1];
    }
    EXPECT_TRUE(differs);
}

TEST_F(InitCtrlerTest, ChoicesThatCannotMakeAMatchAreRefusedWithAClearError) {
    engine::Rng rng;
    EXPECT_THROW(InitCtrler::Init(nullptr, rng), engine::MissingObject);
    auto noRole = Choices("E1001", "default", {});
    noRole->roleConfig = nullptr;
    EXPECT_THROW(InitCtrler::Init(noRole, rng), engine::MissingObject);
    // Two configurations are left with one data entry, so the second card has no level or skin;
    // this is refused as an invalid argument, unlike the null inputs above.
    auto uneven = Choices("E1001", "default", {"1001", "1002"});
    uneven->cardDatas.pop_back();
    EXPECT_THROW(InitCtrler::Init(uneven, rng), engine::InvalidArgument);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
