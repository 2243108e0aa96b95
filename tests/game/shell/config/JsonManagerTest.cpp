/*
 * Checks how configuration text becomes record lists, id dictionaries and the typed card and role
 * configurations. A test usually edits the JSON object from MinimalConfig, sends it as text
 * through Init into the JsonManager singleton, and then reads the singleton's dictionaries or the
 * Config statics. Cards are built from the loaded records when a Config list or dictionary is
 * first used, so a gap in the records shows up there and not at the load. Role configurations need
 * no load at all. All of this state is static, so the fixture resets it around each test.
 */
#include "game/shell/config/JsonManager.h"

#include "tests/game/shell/support/ConfigJson.h"
#include "tests/game/shell/support/ShellFixture.h"
#include "game/shell/config/ConfigInvalid.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigItemCardKinds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvane {
namespace {

using testing::MinimalConfig;
using testing::Record;

class JsonManagerTest : public ::testing::Test {
protected:
    // Reset on both sides of a test: records or configurations left by an earlier test would
    // otherwise be read here, and this test's would reach the next one.
    JsonManagerTest() { testing::ResetShellStatics(); }
    ~JsonManagerTest() override { testing::ResetShellStatics(); }

    // Goes through serialized text, not the object itself, so the parser and the field reading are
    // exercised together. It may be called again within a test to load other records.
    static void Init(const boost::json::object& config) {
        JsonManager::GetInstance().InitJson(boost::json::serialize(config));
    }
    engine::LogCapture log;
};

// A repeated id is no error: the raw list keeps both records, while the dictionary keeps the
// first. The changed copies are appended at the end, so a later record that won would show up as
// "second", 999 or "Elsewhere".
TEST_F(JsonManagerTest, TheFirstRecordOfAnIdWinsInEveryList) {
    boost::json::object config = MinimalConfig();
    // Held by value, so the edits below change a copy and the original record in config stays as
    // it was. The tests that mean to edit config in place bind a reference or index the result
    // directly.
    boost::json::object second = Record(config, "itemcard", "1002");
    second["Note"] = "second";
    second["Cost"] = 999;
    config["itemcard"].as_array().push_back(second);
    boost::json::object role = Record(config, "roleData", "H1001");
    role["roleIcon"] = "Elsewhere";
    config["roleData"].as_array().push_back(role);
    boost::json::object skin = Record(config, "skinInfo", "E1001-1001");
    skin["skinName"] = "second";
    config["skinInfo"].as_array().push_back(skin);
    Init(config);

    const JsonManager& json = JsonManager::GetInstance();
    // Seven cards plus the appended duplicate make 8 records, but just 7 distinct ids.
    EXPECT_EQ(json.gameConfig.itemcard.size(), 8u);
    EXPECT_EQ(json.ItemCardDict.size(), 7u);
    EXPECT_EQ(json.ItemCardDict.at("1002")->Note, "卡1002");
    EXPECT_EQ(json.ItemCardDict.at("1002")->Cost, 40);
    EXPECT_EQ(json.RoleDict.at("H1001")->roleIcon, "Home/Image/Role/H1001");
    EXPECT_EQ(json.SkinDataDict.at("E1001-1001")->skinName, "皮肤");
    // The typed configuration is built from the winning record as well, so it has cost 40 and not
    // 999.
    EXPECT_EQ(Config::ItemCard::Base::Dict().at("1002")->cost, 40);
}

TEST_F(JsonManagerTest, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    boost::json::object config = MinimalConfig();
    // A reference into config: the erased and added keys are part of what Init serializes.
    boost::json::object& card = Record(config, "itemcard", "1005");
    card.erase("UseType");
    card.erase("CD");
    card.erase("PieceCost");
    card["Surprise"] = true;
    Record(config, "roleData", "E1001").erase("lineUp");
    Record(config, "skinInfo", "H1001-1002").erase("skinQuality");
    Init(config);

    const JsonManager& json = JsonManager::GetInstance();
    const ItemCardData& record = *json.ItemCardDict.at("1005");
    // An absent UseType reads as General, an absent number as 0 and an absent list as empty. Note
    // is still checked below, since a missing or unknown key must not stop the rest of the record
    // from being read.
    EXPECT_EQ(record.UseType, UseLimit::General);
    EXPECT_EQ(record.CD, 0);
    EXPECT_TRUE(record.PieceCost.empty());
    EXPECT_EQ(record.Note, "卡1005");
    // Escaper is what a role without a lineUp key gets. That the field is read when present is
    // shown by H1001, which comes out as Hunter in the enum test.
    EXPECT_EQ(json.RoleDict.at("E1001")->lineUp, Lineup::Escaper);
    EXPECT_EQ(json.SkinDataDict.at("H1001-1002")->skinQuality, 0);

    const auto& cfg = *Config::ItemCard::Base::Dict().at("1005");
    EXPECT_EQ(cfg.useLimit, UseLimit::General);  // a card both sides may use
    EXPECT_EQ(cfg.cd, 0);
}

// The file holds enum fields as plain integers: a UseType of 2 gives Hunter and 3 gives Escaper.
TEST_F(JsonManagerTest, EnumFieldsAreReadFromTheirIntegers) {
    boost::json::object config = MinimalConfig();
    Record(config, "itemcard", "1003")["UseType"] = 2;
    Record(config, "itemcard", "1007")["UseType"] = 3;
    Init(config);
    EXPECT_EQ(Config::ItemCard::Base::Dict().at("1003")->useLimit, UseLimit::Hunter);
    EXPECT_EQ(Config::ItemCard::Base::Dict().at("1007")->useLimit, UseLimit::Escaper);
    EXPECT_EQ(JsonManager::GetInstance().RoleDict.at("H1001")->lineUp, Lineup::Hunter);
}

TEST_F(JsonManagerTest, TextThatIsNoJsonObjectIsRefusedAndChangesNothing) {
    // A good load comes first, so there is something to lose: if InitJson cleared its dictionaries
    // before it had accepted the text, the size below would no longer be 7.
    Init(MinimalConfig());
    // The first text is cut off in the middle of a list. The second is valid JSON, but an array at
    // the top where an object is required. Both give the same exception type.
    for (const char* text : {"{\"itemcard\": [", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JsonManager::GetInstance().InitJson(text), ConfigInvalid);
        EXPECT_EQ(JsonManager::GetInstance().ItemCardDict.size(), 7u);
    }
}

TEST_F(JsonManagerTest, CardListIsInIdOrderWhateverTheRecordOrder) {
    boost::json::object config = MinimalConfig();
    auto& cards = config["itemcard"].as_array();
    // Puts the records in an order that is neither ascending nor descending: a list running 1001
    // to 1007 becomes 1007, 1003, 1005, 1004, 1006, 1002, 1001.
    std::reverse(cards.begin(), cards.end());
    std::swap(cards[1], cards[4]);
    Init(config);

    const auto& list = Config::ItemCard::Base::List();
    ASSERT_EQ(list.size(), 7u);
    const char* types[] = {"Rushing", "Grenade", "RPG", "HighJump", "MedicalBox", "Drive", "Cube"};
    // The expected numbers follow from the position in id order. For i = 3 that is card 1004 with
    // cooldown 13, cost 60 and quality 4; at i = 4 the quality wraps round to 1.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i]->id, std::to_string(1001 + i));
        EXPECT_EQ(list[i]->type, types[i]);
        EXPECT_EQ(list[i]->name, "卡" + std::to_string(1001 + i));
        EXPECT_EQ(list[i]->cd, 10 + i);
        EXPECT_EQ(list[i]->cost, 30 + 10 * i);
        EXPECT_EQ(list[i]->quality, 1 + i % 4);
        EXPECT_EQ(list[i]->lvupPieces, (std::vector<std::int32_t>{10, 30}));
        // Compares pointers: the list and the dictionary share one object per card, not equal
        // copies.
        EXPECT_EQ(Config::ItemCard::Base::Dict().at(list[i]->id), list[i]);
    }
}

// The ids of a dictionary in the order of its walk.
template <class Dict>
std::vector<std::string> WalkedIds(const Dict& dict) {
    std::vector<std::string> ids;
    for (const auto& [id, record] : dict) ids.push_back(id);
    return ids;
}

// Takes the expected order from the JSON object itself, so the comparison holds for whatever order
// the test gave the records.
std::vector<std::string> ListedIds(const boost::json::object& config, const char* list) {
    std::vector<std::string> ids;
    for (const auto& record : config.at(list).as_array()) ids.emplace_back(record.as_object().at("_id").as_string());
    return ids;
}

TEST_F(JsonManagerTest, EveryDictionaryIsWalkedInTheOrderOfTheFile) {
    boost::json::object config = MinimalConfig();
    for (const char* list : {"itemcard", "roleData", "skinInfo"}) {
        auto& records = config[list].as_array();
        std::reverse(records.begin(), records.end());
        // The swap keeps the order from being a plain reversal. A list of one or two records has
        // no index 2 and is just reversed.
        if (records.size() > 2) std::swap(records[0], records[2]);
    }
    // A later record of an id already listed keeps the first one's place.
    config["skinInfo"].as_array().push_back(config["skinInfo"].as_array()[1]);
    Init(config);

    const JsonManager& json = JsonManager::GetInstance();
    EXPECT_EQ(WalkedIds(json.ItemCardDict), ListedIds(config, "itemcard"));
    EXPECT_EQ(WalkedIds(json.RoleDict), ListedIds(config, "roleData"));
    auto skins = ListedIds(config, "skinInfo");
    // Drops the duplicate appended above. The dictionary keeps that id at its first place, so it
    // is not walked a second time at the end.
    skins.pop_back();
    EXPECT_EQ(WalkedIds(json.SkinDataDict), skins);
    EXPECT_NE(skins, [&] {
        auto sorted = skins;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }()) << "the reordered file is not in id order, or the test shows nothing";
    EXPECT_EQ(json.ItemCardDict.at("1004")->_id, "1004");
    // An unknown id has two outcomes: find gives end(), while at throws MissingKey.
    EXPECT_EQ(json.ItemCardDict.find("9999"), json.ItemCardDict.end());
    EXPECT_THROW(json.RoleDict.at("X1001"), engine::MissingKey);
}

// The cast gives null when a card was built as another class, and the ASSERT then ends the test
// before the pointer is used.
TEST_F(JsonManagerTest, EachCardIsOfItsKindsClassWithItsFixedNumbers) {
    Init(MinimalConfig());
    const auto& dict = Config::ItemCard::Base::Dict();
    auto rushing = std::dynamic_pointer_cast<const Config::ItemCard::Rushing>(dict.at("1001"));
    ASSERT_TRUE(rushing);
    EXPECT_FLOAT_EQ(rushing->duration, 5);
    EXPECT_FLOAT_EQ(rushing->speedMul, 0.3f);
    auto grenade = std::dynamic_pointer_cast<const Config::ItemCard::Grenade>(dict.at("1002"));
    ASSERT_TRUE(grenade);
    EXPECT_FLOAT_EQ(grenade->dizzyTime, 3);
    EXPECT_EQ(grenade->damage, 33);
    auto rpg = std::dynamic_pointer_cast<const Config::ItemCard::RPG>(dict.at("1003"));
    ASSERT_TRUE(rpg);
    // The RPG card must also be reachable as a Gun, since code may handle it through that base.
    EXPECT_TRUE(std::dynamic_pointer_cast<const Config::ItemCard::Gun>(dict.at("1003")));
    EXPECT_EQ(rpg->damage, 56);
    EXPECT_EQ(rpg->reloadTime, 3);
    auto highJump = std::dynamic_pointer_cast<const Config::ItemCard::HighJump>(dict.at("1004"));
    ASSERT_TRUE(highJump);
    EXPECT_FLOAT_EQ(highJump->speedMul, 3);
    auto medical = std::dynamic_pointer_cast<const Config::ItemCard::MedicalBox>(dict.at("1005"));
    ASSERT_TRUE(medical);
    EXPECT_EQ(medical->recovery, 100);
    auto drive = std::dynamic_pointer_cast<const Config::ItemCard::Drive>(dict.at("1006"));
    ASSERT_TRUE(drive);
    EXPECT_FLOAT_EQ(drive->duration, 16);
    EXPECT_FLOAT_EQ(drive->speedMul, 1);
    auto cube = std::dynamic_pointer_cast<const Config::ItemCard::Cube>(dict.at("1007"));
    ASSERT_TRUE(cube);
    EXPECT_FLOAT_EQ(cube->duration, 5);
    EXPECT_EQ(Config::ItemCard::Base::StandardItem(), (std::vector<std::string>{"1001", "1003"}));
}

TEST_F(JsonManagerTest, AMissingCardRecordStopsTheBuildNamingTheCard) {
    boost::json::object config = MinimalConfig();
    auto& cards = config["itemcard"].as_array();
    // Index 3 holds card 1004, the id the message must name.
    cards.erase(cards.begin() + 3);
    // The load accepts the gap, because it does not check the list against the known cards. The
    // exception comes from List() below, when the cards are built.
    Init(config);
    try {
        Config::ItemCard::Base::List();
        FAIL() << "expected ConfigInvalid";
    } catch (const ConfigInvalid& failure) {
        EXPECT_NE(std::string(failure.what()).find("\"1004\""), std::string::npos) << failure.what();
    }
    // Nothing half built stays: once the record is there, the next use builds all seven.
    Init(MinimalConfig());
    EXPECT_EQ(Config::ItemCard::Base::List().size(), 7u);
}

// Init is not called here, and the fixture has reset the statics, so the roles cannot come from
// loaded records.
TEST_F(JsonManagerTest, RoleConfigurationsAreBuiltInCode) {
    const auto& list = Config::Role::Base::List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "E1001");
    EXPECT_EQ(list[0]->name, "逃跑者");
    EXPECT_TRUE(list[0]->isEscaper());
    EXPECT_FALSE(list[0]->isHunter());
    EXPECT_EQ(list[1]->id, "H1001");
    EXPECT_EQ(list[1]->name, "追捕者");
    EXPECT_TRUE(list[1]->isHunter());
    for (const auto& cfg : list) {
        EXPECT_EQ(cfg->skinIds, (std::vector<std::string>{"default", "1001", "1002", "1003"}));
        EXPECT_EQ(cfg->lvupExps, (std::vector<std::int32_t>{0, 50, 100, 150}));
        EXPECT_EQ(cfg->baseMsg, "名字|年龄|身高/体重|生日/星座|性格|爱好");
        EXPECT_EQ(cfg->bgStroy, "背景故事\n背景故事背景故事背景故事背景故事");
    }
    ASSERT_EQ(Config::Role::Base::Escapers().size(), 1u);
    // Escapers and Hunters hold the same objects as the full list, so these are pointer
    // comparisons.
    EXPECT_EQ(Config::Role::Base::Escapers()[0], list[0]);
    ASSERT_EQ(Config::Role::Base::Hunters().size(), 1u);
    EXPECT_EQ(Config::Role::Base::Hunters()[0], list[1]);
    EXPECT_EQ(Config::Role::Base::Dict().at("H1001"), list[1]);
    EXPECT_EQ(Config::Role::Base::Standard(), (std::vector<std::string>{"E1001", "H1001"}));
    // Pick keeps the elements that pass the test in their given order: from 5, 2, 8, 1 with n > 1
    // it leaves 5, 2, 8, unsorted.
    EXPECT_EQ(Config::Role::Base::Pick(std::vector<int>{5, 2, 8, 1}, [](int n) { return n > 1; }),
              (std::vector<int>{5, 2, 8}));
}

}  // namespace
}  // namespace Orvane
