#include "game/stage/card/ItemCardBase.h"

#include "tests/game/stage/card/CardFixture.h"
#include "tests/game/stage/support/StageFixture.h"
#include "game/stage/card/Drive.h"
#include "game/stage/card/Gun.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using CardType = Orvane::ItemCard::Type;

// Counts Init calls, so the test can tell that a gun controller is initialised exactly once.
class FakeGun : public ItemCard::Gun {
public:
    int inits = 0;
    void Init() override { ++inits; }
    BOOST_DESCRIBE_CLASS(FakeGun, (Gun), (), (), ())
};
class FakeDrive : public ItemCard::Drive {
public:
    BOOST_DESCRIBE_CLASS(FakeDrive, (Drive), (), (), ())
};
// Derives straight from Base, so it should fill neither the gun slot nor the car slot.
class FakeCard : public ItemCard::Base {
public:
    bool Execute(engine::Vector2) override { return true; }
    std::string_view ClassName() const override { return "FakeCard"; }
    BOOST_DESCRIBE_CLASS(FakeCard, (Base), (), (), ())
};

// Maps controllers for RPG, Drive and Cube only. Rushing is left without one on purpose, as the
// first test needs a kind that cannot be built.
class ItemCardBaseTest : public StageFixture {
protected:
    ItemCardBaseTest() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        Orvane::ItemCard::Mgr::Reset();
        CfgMgr().LoadAndInitSelf();
        Orvane::ItemCard::Mgr::SetCtrlerType(CardType::RPG, &registry.Add<FakeGun>("Test.FakeGun"));
        Orvane::ItemCard::Mgr::SetCtrlerType(CardType::Drive, &registry.Add<FakeDrive>("Test.FakeDrive"));
        Orvane::ItemCard::Mgr::SetCtrlerType(CardType::Cube, &registry.Add<FakeCard>("Test.FakeCard"));
    }
    // The reset runs in the destructor body, while registry still exists, because members are
    // destroyed after it. The classes given to the manager live in that registry.
    ~ItemCardBaseTest() override { Orvane::ItemCard::Mgr::Reset(); }

    static std::shared_ptr<Model::ItemCard::Base> Card(const std::string& id) {
        return Orvane::ItemCard::Mgr::CreateModel(Config::ItemCard::Base::Dict().at(id),
                                                  Data::ItemCard::Base::CreateSimple(1, "1001"));
    }
    engine::ClassRegistry registry;
};

TEST_F(ItemCardBaseTest, ControllersComeInTheOrderOfTheCardsAndFillTheGunAndCarSlots) {
    // Ids by kind, from the configuration.
    std::string rpg, drive, cube, rushing;
    // Ids are looked up by kind, so the test does not depend on how the configuration numbers its
    // cards.
    for (const auto& cfg : Config::ItemCard::Base::List()) {
        if (cfg->type == "RPG") rpg = cfg->id;
        if (cfg->type == "Drive") drive = cfg->id;
        if (cfg->type == "Cube") cube = cfg->id;
        if (cfg->type == "Rushing") rushing = cfg->id;
    }
    Built b = BuildRole();
    auto model = std::make_shared<Role::Model>(
        0, true, nullptr, Side(Lineup::Hunter),
        std::vector<std::shared_ptr<Model::ItemCard::Base>>{Card(cube), Card(rpg), Card(rushing), Card(drive)});
    b.role->OnCreate(model);
    // Rushing is third of the four cards; leaving it out moves Drive from position 3 to position
    // 2.
    ASSERT_EQ(b.role->cards.size(), 3u) << "a kind with no controller is left out";
    EXPECT_EQ(b.role->cards[0].first, CardType::Cube);
    EXPECT_EQ(b.role->cards[1].first, CardType::RPG);
    EXPECT_EQ(b.role->cards[2].first, CardType::Drive);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no controller for the card kind [Rushing]"));
    ASSERT_TRUE(b.role->gunCard);
    EXPECT_EQ(b.role->gunCard, b.role->cards[1].second);
    EXPECT_EQ(b.role->gunCard->role, b.role);
    EXPECT_EQ(std::static_pointer_cast<FakeGun>(b.role->gunCard)->inits, 1);
    EXPECT_EQ(b.role->driveCard, b.role->cards[2].second);

    // A second card of one kind replaces the first in its place.
    auto first = Card(rpg), second = Card(rpg);
    // The cards go in as RPG, Cube, RPG. The result keeps two entries, with RPG still at position
    // 0 but carrying the second card's model.
    ItemCard::Base::Dict dict = ItemCard::Base::CreateDict({first, Card(cube), second}, b.role);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict[0].first, CardType::RPG);
    EXPECT_EQ(dict[0].second->model, second);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing

namespace Orvane::PlayStage::testing {
namespace {

// A card kind that notes what a use saw when it executed, and succeeds or fails as told.
class ProbeCard : public ItemCard::Base {
public:
    // Both settings are static because the role creates the controller from its registered class,
    // so a test has no instance to set up beforehand. With a null trace, Execute records nothing.
    static inline std::vector<std::string>* trace = nullptr;
    static inline bool succeed = true;
    bool Execute(engine::Vector2) override {
        // Records the coins and the timer as they stand during the action, which shows whether
        // payment or cooldown came too early.
        if (trace)
            trace->push_back(fmt::format("execute coin {} cooling {}", role->model->coin.Value(), timer.isRunning()));
        return succeed;
    }
    std::string_view ClassName() const override { return "Probe"; }
    BOOST_DESCRIBE_CLASS(ProbeCard, (Base), (), (), ())
};

// Points the probe's static trace at this fixture's own vector. The destructor sets it back to
// null so that no later probe writes into a destroyed vector.
class ItemCardRuleTest : public CardFixture {
protected:
    ItemCardRuleTest() {
        ProbeCard::trace = &trace;
        ProbeCard::succeed = true;
    }
    ~ItemCardRuleTest() override { ProbeCard::trace = nullptr; }
    // The Rushing card (cost 40, cooldown 15 s) on the probe kind.
    std::shared_ptr<ItemCard::Base> Probe(Built& b, int coin, CardPtr card = Card("1001")) {
        // The mapping must change before Holder runs, since OnCreate picks the controller class
        // then; the base fixture has already installed the regular ones.
        Orvane::ItemCard::Mgr::SetCtrlerType(CardType::Rushing, &registry.Add<ProbeCard>("Test.ProbeCard"));
        b = Holder(Lineup::Escaper, {0, 0, 0}, {std::move(card)}, coin);
        return CtrlerOf(b, CardType::Rushing);
    }
    engine::ClassRegistry registry;
    std::vector<std::string> trace;
};

// The rule (extraEnable, no cooldown running, coins at least the cost) runs when the card is made, on every coin
// change and at the cooldown's end; not when the cooldown starts or its length changes.
TEST_F(ItemCardRuleTest, TheEnableRuleRunsAtCreationOnACoinChangeAndAtTheCooldownsEnd) {
    Built rich;
    EXPECT_TRUE(Probe(rich, 200)->enable.Value()) << "at creation, enough coins";
    Built b;
    std::shared_ptr<ItemCard::Base> card = Probe(b, 30);
    ASSERT_TRUE(card);
    // The name in brackets is what ClassName() returns, not the configured kind Rushing.
    EXPECT_EQ(card->_logHead, "Role.E0.cards[Probe]");
    EXPECT_EQ(card->enable.name, "Role.E0.cards[Probe].enable");
    EXPECT_FALSE(card->enable.Value()) << "at creation, 30 of 40 coins";
    card->OnUITap();
    EXPECT_TRUE(trace.empty()) << "a disabled card does nothing";
    b.role->model->coin.Value(40);
    EXPECT_TRUE(card->enable.Value()) << "on the coin change";

    card->OnUITap();
    EXPECT_EQ(Coin(b), 0);
    EXPECT_TRUE(card->timer.isRunning());
    EXPECT_FLOAT_EQ(card->timer.countdown(), 15);
    EXPECT_FALSE(card->enable.Value());
    // With 500 coins the price is no obstacle, so only the running cooldown keeps the card closed
    // here and up to its end.
    b.role->model->coin.Value(500);
    EXPECT_FALSE(card->enable.Value()) << "coins while cooling";
    card->model->cooldown.Value(1);
    EXPECT_FLOAT_EQ(card->timer.countdown(), 1) << "the length follows the card";
    // The cooldown began at 15 s, and the new length of 1 applies to the next start. 14.8 s is
    // still inside it, and 0.3 s more makes 15.1, just past its end.
    Advance(14.8);
    EXPECT_TRUE(card->timer.isRunning()) << "a running cooldown keeps its end";
    EXPECT_FALSE(card->enable.Value());
    Advance(0.3);
    EXPECT_FALSE(card->timer.isRunning());
    EXPECT_TRUE(card->enable.Value()) << "at the cooldown's end";

    // The flag takes effect at once, with no coin change or timer event needed to run the rule.
    card->SetExtraEnable(false);
    EXPECT_FALSE(card->enable.Value());
    card->SetExtraEnable(true);
    EXPECT_TRUE(card->enable.Value());
}

// A tap: execute, then the cooldown, then the cost (whose change closes the card); a failed action costs
// nothing and starts nothing.
TEST_F(ItemCardRuleTest, ATapExecutesThenStartsTheCooldownThenPaysAndAFailureCostsNothing) {
    Built b;
    std::shared_ptr<ItemCard::Base> card = Probe(b, 200);
    // Both callbacks capture by reference, so they do not keep the card alive, and b, card and
    // trace must outlive the taps.
    card->timer.onStart += engine::Delegate<void(float)>(
        [&](float cd) { trace.push_back(fmt::format("cooldown {} coin {}", cd, Coin(b))); });
    b.role->model->coin.On(IObservable<std::int32_t>::Handler([&](const std::int32_t& nv, const std::int32_t&) {
        trace.push_back(fmt::format("pay {} cooling {} enable {}", nv, card->timer.isRunning(), card->enable.Value()));
    }));
    ProbeCard::succeed = false;
    card->OnUITap();
    EXPECT_EQ(trace, std::vector<std::string>{"execute coin 200 cooling false"});
    EXPECT_EQ(Coin(b), 200);
    EXPECT_FALSE(card->timer.isRunning());
    EXPECT_TRUE(card->enable.Value());

    trace.clear();
    ProbeCard::succeed = true;
    card->OnUITap();
    // The order matters because starting the cooldown does not run the rule; the payment does.
    // Here 160 coins still cover the cost of 40, so paying first would find no cooldown and leave
    // the card open. Paying last finds the timer running and closes it.
    EXPECT_EQ(trace, (std::vector<std::string>{"execute coin 200 cooling false", "cooldown 15 coin 200",
                                               "pay 160 cooling true enable false"}));
}

// A card of cost 0 never changes the coins, so the rule does not run and it stays usable while it cools; every
// use restarts the cooldown.
TEST_F(ItemCardRuleTest, ACardOfCostZeroStaysUsableAndEachUseRestartsItsCooldown) {
    const auto& rushing = dynamic_cast<const Config::ItemCard::Rushing&>(*Config::ItemCard::Base::Dict().at("1001"));
    // Works on a copy, so the shared configuration entry keeps its cost of 40 for other users.
    auto free = std::make_shared<Config::ItemCard::Rushing>(rushing);
    free->cost = 0;
    Built b;
    std::shared_ptr<ItemCard::Base> card =
        Probe(b, 0, Orvane::ItemCard::Mgr::CreateModel(free, Data::ItemCard::Base::CreateSimple(1, "1001")));
    ASSERT_TRUE(card->enable.Value());
    card->OnUITap();
    EXPECT_TRUE(card->timer.isRunning());
    EXPECT_TRUE(card->enable.Value());
    Advance(5);
    card->OnUITap();
    EXPECT_EQ(trace.size(), 2u);
    // Five seconds into the first cooldown about 10 s would remain; a value near 15 shows that the
    // second tap started it anew.
    EXPECT_NEAR(card->timer.remainTime(), 15, 0.05);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
