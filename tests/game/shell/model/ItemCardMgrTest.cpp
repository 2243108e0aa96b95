/*
 * Checks the managers that join a card's or role's configuration with its data into a model, and
 * the table of controller classes for the card kinds. Saved models are built once, reachable by
 * kind and by id, and write through to the store; a model from CreateModel belongs to its caller
 * and stays out of the registry. Controllers work the other way round: none is known until
 * SetCtrlerType installs a class for a kind, after which NewCtrler can make one. The table holds
 * pointers to entries of a ClassRegistry owned elsewhere, so Mgr::Reset must run before that
 * registry is destroyed.
 */
#include "game/shell/model/ItemCardMgr.h"

#include "tests/game/shell/support/ShellFixture.h"
#include "game/shell/model/ModelItemCard.h"
#include "game/shell/model/RoleMgr.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using ItemCard::Mgr;
using ItemCard::Type;
using Model::ItemCard::Base;

// A stand-in for an in-match card controller.
class FakeGrenadeCtrler : public engine::Object {
public:
    BOOST_DESCRIBE_CLASS(FakeGrenadeCtrler, (), (), (), ())
};

class ItemCardMgrTest : public testing::ShellFixture {
protected:
    // The saved models need the card configurations, which are built from the loaded records.
    ItemCardMgrTest() { LoadShippedConfig(); }
};

TEST_F(ItemCardMgrTest, KindsAndTheirModelClassesAreFoundByName) {
    const auto& names = Mgr::str2Type();
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names.at("Rushing"), Type::Rushing);
    EXPECT_EQ(names.at("Cube"), Type::Cube);
    const char* kinds[] = {"Rushing", "Grenade", "RPG", "HighJump", "MedicalBox", "Drive", "Cube"};
    ASSERT_EQ(Mgr::modelTypes().size(), 7u);
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // Two steps lead from a configuration's type text to a class: the name gives the Type, and
        // the Type gives the class entry. The entry's own name ends in the same kind name.
        const engine::ClassEntry* entry = Mgr::modelTypes().at(names.at(kind));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Name(), std::string("Orvane.Model.ItemCard.") + kind);
        EXPECT_TRUE(entry->IsA("Orvane.Model.ItemCard.Base"));
        EXPECT_EQ(Mgr::ctrlerTypes().at(names.at(kind)), nullptr);  // the stage registers none here
    }
    EXPECT_TRUE(Mgr::modelTypes().at(Type::RPG)->IsA("Orvane.Model.ItemCard.Gun"));
}

TEST_F(ItemCardMgrTest, TheSavedModelsAreTheSameObjectsByKindAndById) {
    const auto& byType = Mgr::myModels();
    const auto& byId = Mgr::myModelsFromId();
    ASSERT_EQ(byType.size(), 7u);
    ASSERT_EQ(byId.size(), 7u);
    for (const auto& cfg : Config::ItemCard::Base::List()) {
        SCOPED_TRACE(cfg->id);
        const auto& model = byId.at(cfg->id);
        // A pointer comparison: both maps must lead to one object, or a change made through one
        // would be missed through the other.
        EXPECT_EQ(byType.at(Mgr::str2Type().at(cfg->type)), model);
        EXPECT_EQ(model->config, cfg);
        ASSERT_TRUE(model->myData);
        // For a saved model both members point to the same data. In a model made for a match,
        // myData is null, which is how the two can be told apart.
        EXPECT_EQ(model->myData, model->data);
        EXPECT_EQ(model->myData->id(), cfg->id);
        // Cooldown and cost start out from the configuration. The cast is there because the
        // configured cooldown is an integer and the model's value a float.
        EXPECT_FLOAT_EQ(model->cooldown.Value(), static_cast<float>(cfg->cd));
        EXPECT_EQ(model->cost.Value(), cfg->cost);
    }
    // Card 1006 is the Drive kind, so the level set through the id map has to appear under
    // Type::Drive and in the store.
    byId.at("1006")->data->lv().Value(5);
    EXPECT_EQ(byType.at(Type::Drive)->data->lv().Value(), 5);
    EXPECT_EQ(Store().GetInt("Orvane.Data.ItemCard.MyData.1006.lv_I"), 5);
}

TEST_F(ItemCardMgrTest, EachKindsModelHoldsItsTypedConfiguration) {
    const auto& byId = Mgr::myModelsFromId();
    auto rpg = std::dynamic_pointer_cast<Model::ItemCard::RPG>(byId.at("1003"));
    ASSERT_TRUE(rpg);
    EXPECT_EQ(rpg->type, Type::RPG);
    // The typed pointers refer to the same configuration object as the base one, so kind-specific
    // fields such as reloadTime can be read without a cast.
    EXPECT_EQ(rpg->tConfig, rpg->config);
    EXPECT_EQ(rpg->gunConfig, rpg->config);
    EXPECT_EQ(rpg->tConfig->reloadTime, 3);
    auto rushing = std::dynamic_pointer_cast<Model::ItemCard::Rushing>(byId.at("1001"));
    ASSERT_TRUE(rushing);
    EXPECT_EQ(rushing->tConfig, rushing->config);
    EXPECT_FLOAT_EQ(rushing->tConfig->speedMul, 0.3f);
    EXPECT_TRUE(std::dynamic_pointer_cast<Model::ItemCard::Grenade>(byId.at("1002")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Model::ItemCard::HighJump>(byId.at("1004")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Model::ItemCard::MedicalBox>(byId.at("1005")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Model::ItemCard::Drive>(byId.at("1006")));
    auto cube = std::dynamic_pointer_cast<Model::ItemCard::Cube>(byId.at("1007"));
    ASSERT_TRUE(cube);
    EXPECT_FLOAT_EQ(cube->tConfig->duration, 5);
}

TEST_F(ItemCardMgrTest, AModelForAMatchHasNoSavedDataAndStaysOutOfTheRegistry) {
    const auto& cfg = Config::ItemCard::Base::Dict().at("1002");
    auto data = Data::ItemCard::Base::CreateSimple(1, "1001");
    auto model = Mgr::CreateModel(cfg, data);
    EXPECT_EQ(model->myData, nullptr);
    EXPECT_EQ(model->data, data);
    EXPECT_EQ(model->type, Type::Grenade);
    EXPECT_NE(model, Mgr::myModelsFromId().at("1002"));
    // Card 1002 is not a standard card, so its saved level is 0. The match model's level of 1 must
    // not show up there.
    EXPECT_EQ(Mgr::myModelsFromId().at("1002")->data->lv().Value(), 0);
    EXPECT_EQ(std::dynamic_pointer_cast<Model::ItemCard::Grenade>(model)->tConfig, cfg);
}

TEST_F(ItemCardMgrTest, InitMakesTheValuesAnew) {
    auto model = Mgr::CreateModel(Config::ItemCard::Base::Dict().at("1001"), Data::ItemCard::Base::CreateSimple(1, ""));
    int calls = 0;
    auto handler = engine::Delegate<void(float, float)>([&](float, float) { ++calls; });
    // Init replaces the value object and does not merely set it back. The change to 3 is counted,
    // Init returns the cooldown to the configured 15, and the change to 4 reaches no handler.
    // Whoever listens must subscribe again after Init.
    model->cooldown.On(handler);
    model->cooldown.Value(3);
    model->Init();
    EXPECT_FLOAT_EQ(model->cooldown.Value(), 15);
    model->cooldown.Value(4);
    EXPECT_EQ(calls, 1);  // the handler went with the old value
}

TEST_F(ItemCardMgrTest, BadArgumentsAreRefused) {
    const auto& cfg = Config::ItemCard::Base::Dict().at("1001");
    EXPECT_THROW(Mgr::CreateModel(nullptr, Data::ItemCard::Base::CreateSimple(1, "")), engine::MissingObject);
    EXPECT_THROW(Mgr::CreateModel(cfg, nullptr), engine::MissingObject);
    // A copy, so that the shared configuration keeps its type. The unknown name then fails in the
    // lookup by kind with MissingKey, whereas a null argument gives MissingObject.
    auto odd = std::make_shared<Config::ItemCard::Base>(*cfg);
    odd->type = "Teleport";
    EXPECT_THROW(Mgr::CreateModel(odd, Data::ItemCard::Base::CreateSimple(1, "")), engine::MissingKey);
}

TEST_F(ItemCardMgrTest, ControllersAreMadeByTheClassTheStageInstalled) {
    const auto& grenade = *Mgr::myModelsFromId().at("1002");
    // The kind is known but has no controller class yet, and that is reported as a missing key,
    // not as a null controller.
    EXPECT_THROW(Mgr::NewCtrler(grenade), engine::MissingKey);

    engine::ClassRegistry registry;
    const engine::ClassEntry& entry = registry.Add<FakeGrenadeCtrler>("Orvane.PlayStage.ItemCard.Grenade");
    EXPECT_THROW(Mgr::NewCtrler(grenade), engine::MissingKey) << "a class registered by name is not scanned for";
    Mgr::SetCtrlerType(Type::Grenade, &entry);
    EXPECT_EQ(Mgr::ctrlerTypes().at(Type::Grenade), &entry);
    EXPECT_EQ(Mgr::ctrlerTypes().at(Type::Rushing), nullptr);
    // The template argument is the class the caller expects. The same grenade asked for as a card
    // model further down gives InvalidCast, as the installed class is unrelated to it.
    auto ctrler = Mgr::NewCtrler<FakeGrenadeCtrler>(grenade);
    EXPECT_NE(ctrler, nullptr);
    EXPECT_THROW(Mgr::NewCtrler(*Mgr::myModelsFromId().at("1001")), engine::MissingKey);
    EXPECT_THROW(Mgr::NewCtrler<Model::ItemCard::Base>(grenade), engine::InvalidCast);
    // 99 is no kind of the table, and installing a class for it must fail instead of adding a new
    // key.
    EXPECT_THROW(Mgr::SetCtrlerType(static_cast<Type>(99), &entry), engine::MissingKey);

    Mgr::Reset();  // before registry goes: the installed classes go with it
    // The kind keeps its key after a reset, with null in place of the class.
    EXPECT_EQ(Mgr::ctrlerTypes().at(Type::Grenade), nullptr);
}

TEST_F(ItemCardMgrTest, TheInstalledTableDoesNotDependOnWhenTheRegistryIsFirstBuilt) {
    // A first play builds the registry (saved models) before any match; controllers installed earlier stay.
    engine::ClassRegistry registry;
    const engine::ClassEntry& entry = registry.Add<FakeGrenadeCtrler>("Orvane.PlayStage.ItemCard.Grenade");
    // Starts with no models built, so the class is installed first and the myModels call below is
    // what builds the registry.
    Mgr::Reset();
    Mgr::SetCtrlerType(Type::Grenade, &entry);
    ASSERT_EQ(Mgr::myModels().size(), 7u);
    EXPECT_EQ(Mgr::ctrlerTypes().at(Type::Grenade), &entry);
    // Has to happen inside the test body: registry is a local and is destroyed before the fixture
    // is, so a reset in the fixture's destructor would come after the entry is gone.
    Mgr::Reset();
}

// Role models follow the same rules as card models: a saved one has myData equal to data, one made
// by CreateModel has no myData, and a null configuration is refused.
TEST_F(ItemCardMgrTest, RoleModelsJoinConfigurationAndData) {
    const auto& models = Role::Mgr::myModels();
    ASSERT_EQ(models.size(), 2u);
    for (const auto& cfg : Config::Role::Base::List()) {
        const auto& model = models.at(cfg->id);
        EXPECT_EQ(model->config, cfg);
        ASSERT_TRUE(model->myData);
        EXPECT_EQ(model->myData, model->data);
    }
    auto simple =
        Role::Mgr::CreateModel(Config::Role::Base::Dict().at("H1001"), Data::Role::Base::CreateSimple(0, "1001"));
    EXPECT_EQ(simple->myData, nullptr);
    EXPECT_EQ(simple->data->useSkinId().Value(), "1001");
    EXPECT_THROW(Role::Mgr::CreateModel(nullptr, simple->data), engine::MissingObject);
}

}  // namespace
}  // namespace Orvane
