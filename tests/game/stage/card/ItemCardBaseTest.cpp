#include "game/stage/card/ItemCardBase.h"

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

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

using CardType = Orvane::ItemCard::Type;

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
class FakeCard : public ItemCard::Base {
public:
    bool Execute(engine::Vector2) override { return true; }
    std::string_view ClassName() const override { return "FakeCard"; }
    BOOST_DESCRIBE_CLASS(FakeCard, (Base), (), (), ())
};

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
    ItemCard::Base::Dict dict = ItemCard::Base::CreateDict({first, Card(cube), second}, b.role);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict[0].first, CardType::RPG);
    EXPECT_EQ(dict[0].second->model, second);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
