/*
 * Tests the path of the configuration from its JSON text to the dictionaries in JsonManager.
 * Validate takes text and throws one ConfigInvalid that lists the faults; LoadAndInitSelf reads
 * the resource and fills the dictionaries when it passes; LoadChecked does the reading and
 * checking ahead of it. The fault tests start from a small valid configuration, spoil it and look
 * for the resulting text. Tests that need their own file redirect the static resource root to a
 * temporary directory and put it back before they end, because the root is shared by the process.
 */
#include "game/shell/config/CfgMgr.h"

#include "tests/game/shell/support/ConfigJson.h"
#include "tests/game/shell/support/ShellFixture.h"
#include "game/shell/config/ConfigInvalid.h"
#include "game/shell/config/JsonManager.h"
#include "engine/res/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace Orvane {
namespace {

using ::testing::HasSubstr;
using testing::MinimalConfig;
using testing::Record;

// The message of the ConfigInvalid that Validate throws for text; empty when it passes.
std::string Fault(const std::string& text) {
    try {
        CfgMgr::Validate(text);
    } catch (const ConfigInvalid& failure) {
        return failure.what();
    }
    return {};
}

// Goes through text as well, since Validate takes text; numbers are then in the serializer's form,
// which is why 2.5 shows up as 2.5E0 in a fault.
std::string Fault(const boost::json::object& config) { return Fault(boost::json::serialize(config)); }

// Removes the first record with this id and leaves config alone if there is none. The ids up to
// that record must be texts: as_string throws on a numeric _id.
void EraseRecord(boost::json::object& config, const char* list, const std::string& id) {
    auto& records = config.at(list).as_array();
    for (auto it = records.begin(); it != records.end(); ++it)
        if (it->as_object().at("_id").as_string() == id) {
            // erase makes the iterator invalid, so the loop has to end here.
            records.erase(it);
            return;
        }
}

class CfgMgrTest : public testing::ShellFixture {};

// The baseline for the fault tests: if this fails, a fault they find may not come from their own
// change.
TEST_F(CfgMgrTest, TheSmallConfigurationOfTheTestsPasses) { EXPECT_EQ(Fault(MinimalConfig()), ""); }

TEST_F(CfgMgrTest, EveryFaultIsNamedWithTheFileAndTheRecord) {
    struct Row {
        const char* name;
        std::function<void(boost::json::object&)> spoil;
        const char* expected;
    };
    // Records are named by id where it is a usable text, otherwise by their position from 0: a
    // numeric _id in the fourth card gives itemcard[3]. The small configuration has 7 cards and 8
    // skins, so a record pushed at the end is itemcard[7] or skinInfo[8]. The upper limit of Cost
    // is that of a signed 32-bit int, so 3000000000 is refused instead of being cut.
    const Row rows[] = {
        {"card missing", [](auto& c) { EraseRecord(c, "itemcard", "1005"); }, "itemcard \"1005\": is missing"},
        {"role missing", [](auto& c) { EraseRecord(c, "roleData", "H1001"); }, "roleData \"H1001\": is missing"},
        {"PieceCost empty",
         [](auto& c) {
             // ValueArry is emptied along with it, so the two lengths agree and the length check
             // has nothing to report.
             Record(c, "itemcard", "1002")["PieceCost"] = boost::json::array{};
             Record(c, "itemcard", "1002")["ValueArry"] = boost::json::array{};
         },
         "itemcard \"1002\": PieceCost is empty"},
        {"PieceCost absent",
         [](auto& c) {
             Record(c, "itemcard", "1006").erase("PieceCost");
             Record(c, "itemcard", "1006").erase("ValueArry");
         },
         "itemcard \"1006\": PieceCost is empty"},
        {"ValueArry short", [](auto& c) { Record(c, "itemcard", "1003")["ValueArry"] = boost::json::parse("[1.0]"); },
         "itemcard \"1003\": ValueArry has 1 entries, PieceCost has 2"},
        {"attribute rows", [](auto& c) { Record(c, "itemcard", "1007")["AttrDesc"] = {"a", "b"}; },
         "itemcard \"1007\": AttrIcon, AttrDesc and AttrValue have 1, 2 and 1 entries"},
        {"cost zero", [](auto& c) { Record(c, "itemcard", "1001")["Cost"] = 0; },
         "itemcard \"1001\": Cost 0 is not above 0"},
        {"cost negative", [](auto& c) { Record(c, "itemcard", "1001")["Cost"] = -5; },
         "itemcard \"1001\": Cost -5 is not above 0"},
        {"cooldown negative", [](auto& c) { Record(c, "itemcard", "1002")["CD"] = -1; },
         "itemcard \"1002\": CD -1 is below 0"},
        {"cost of the wrong kind", [](auto& c) { Record(c, "itemcard", "1001")["Cost"] = "40"; },
         "itemcard \"1001\": Cost \"40\" is not a number"},
        {"cost not whole", [](auto& c) { Record(c, "itemcard", "1001")["Cost"] = 2.5; },
         "itemcard \"1001\": Cost 2.5E0 is not a whole number"},
        {"cost too large", [](auto& c) { Record(c, "itemcard", "1001")["Cost"] = 3000000000LL; },
         "itemcard \"1001\": Cost 3000000000 is out of range (1 to 2147483647)"},
        {"numeric id", [](auto& c) { Record(c, "itemcard", "1004")["_id"] = 1004; },
         "itemcard[3]: _id 1004 is not a text"},
        {"numeric role id", [](auto& c) { Record(c, "roleData", "H1001")["_id"] = 1001; },
         "roleData[1]: _id 1001 is not a text"},
        {"card given twice",
         [](auto& c) { c["itemcard"].as_array().push_back(boost::json::object(Record(c, "itemcard", "1002"))); },
         "itemcard \"1002\": is given twice: itemcard[1] and itemcard[7]"},
        {"skin given twice",
         [](auto& c) { c["skinInfo"].as_array().push_back(boost::json::object(Record(c, "skinInfo", "E1001-1002"))); },
         "skinInfo \"E1001-1002\": is given twice: skinInfo[2] and skinInfo[8]"},
        {"UseType number", [](auto& c) { Record(c, "itemcard", "1004")["UseType"] = 7; },
         "itemcard \"1004\": UseType 7 is not a member of UseLimit"},
        {"UseType zero", [](auto& c) { Record(c, "itemcard", "1004")["UseType"] = 0; },
         "itemcard \"1004\": UseType 0 is not a member of UseLimit"},
        {"UseType text", [](auto& c) { Record(c, "itemcard", "1004")["UseType"] = "Everyone"; },
         "itemcard \"1004\": UseType \"Everyone\" is not a member of UseLimit"},
        {"ModelPath climbs", [](auto& c) { Record(c, "itemcard", "1001")["ModelPath"] = "../secret"; },
         "itemcard \"1001\": ModelPath \"../secret\""},
        {"MoviePath absolute", [](auto& c) { Record(c, "itemcard", "1002")["MoviePath"] = "/etc/passwd"; },
         "itemcard \"1002\": MoviePath \"/etc/passwd\""},
        {"MoviePath absent", [](auto& c) { Record(c, "itemcard", "1002").erase("MoviePath"); },
         "itemcard \"1002\": MoviePath \"\""},
        {"roleIcon backslash", [](auto& c) { Record(c, "roleData", "E1001")["roleIcon"] = "Home\\Role"; },
         "roleData \"E1001\": roleIcon \"Home\\Role\""},
        {"skinIconPath empty segment",
         [](auto& c) { Record(c, "skinInfo", "H1001-1003")["skinIconPath"] = "Home//Skin"; },
         "skinInfo \"H1001-1003\": skinIconPath \"Home//Skin\""},
        {"skinModelPath dot",
         [](auto& c) { Record(c, "skinInfo", "E1001-default")["skinModelPath"] = "Prefab/./Role"; },
         "skinInfo \"E1001-default\": skinModelPath \"Prefab/./Role\""},
        {"skin without record", [](auto& c) { EraseRecord(c, "skinInfo", "E1001-1002"); },
         "roleData \"E1001\": skin \"1002\" has no skinInfo record"},
        {"skin of another role", [](auto& c) { Record(c, "skinInfo", "H1001-1001")["belong"] = "E1001"; },
         "roleData \"H1001\": skin \"1001\" has no skinInfo record"},
        {"record not an object", [](auto& c) { c["skinInfo"].as_array().push_back(5); },
         "skinInfo[8]: is not an object"},
        {"list not an array", [](auto& c) { c["roleData"] = boost::json::object{}; }, "roleData: is not an array"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boost::json::object config = MinimalConfig();
        row.spoil(config);
        std::string fault = Fault(config);
        // A substring match, because one change may cause further faults; the text includes the
        // file's prefix, so the place is checked along with the message.
        EXPECT_THAT(fault, HasSubstr(std::string("config: [Config/config] ") + row.expected));
    }
}

// A value of the wrong kind leaves a default behind, such as 0 for Cost, and the check of that
// default must not add a second, misleading fault.
TEST_F(CfgMgrTest, AFaultOfKindIsReportedAloneNotAsTheDefaultItLeaves) {
    struct Row {
        const char* name;
        std::function<void(boost::json::object&)> spoil;
        const char* absent;
    };
    const Row rows[] = {
        {"cost text", [](auto& c) { Record(c, "itemcard", "1001")["Cost"] = "40"; }, "Cost 0 is not above 0"},
        {"cost too large", [](auto& c) { Record(c, "itemcard", "1001")["Cost"] = 1e12; }, "Cost 0 is not above 0"},
        {"numeric card id", [](auto& c) { Record(c, "itemcard", "1004")["_id"] = 1004; }, "\"1004\": is missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boost::json::object config = MinimalConfig();
        row.spoil(config);
        const std::string fault = Fault(config);
        // Needed for the next check to mean something: an empty fault contains none of the texts
        // and would pass it.
        EXPECT_NE(fault, "");
        EXPECT_THAT(fault, ::testing::Not(HasSubstr(row.absent)));
    }
}

TEST_F(CfgMgrTest, ACheckedLoadIsReadOnceAndNotAgainByTheGameManager) {
    boost::json::object config = MinimalConfig();
    Record(config, "itemcard", "1003")["CD"] = "soon";  // a warning, not a fault
    temp.Write("Config/config.json", boost::json::serialize(config));
    // Restores the default root on any way out, including an exception. As a local it ends before
    // the fixture's temp is removed.
    struct RootScope {
        explicit RootScope(const std::filesystem::path& root) { engine::Resources::Root(root); }
        ~RootScope() { engine::Resources::Root(engine::Resources::DefaultRoot()); }
    } root(temp.Path());

    // The first call reads and checks the file; the second has to reuse that result, which the
    // single warning below shows, as a second read would log it again.
    CfgMgr::LoadChecked();
    CfgMgr().LoadAndInitSelf();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "itemcard[2].CD"));
    EXPECT_TRUE(JsonManager::GetInstance().checked);
    EXPECT_EQ(JsonManager::GetInstance().ItemCardDict.size(), 7u);
}

TEST_F(CfgMgrTest, TextThatIsNoJsonObjectIsAFault) {
    EXPECT_THAT(Fault("{\"itemcard\": [}"),
                HasSubstr("config: [Config/config] the file: is not valid JSON (json: line 1"));
    // [] is valid JSON, so it gets past the parser and fails on its type.
    EXPECT_THAT(Fault("[]"), HasSubstr("config: [Config/config] the file: is not a JSON object"));
    EXPECT_THAT(Fault(""), HasSubstr("is not valid JSON"));
}

TEST_F(CfgMgrTest, EveryFaultOfAFileIsListedOneALine) {
    boost::json::object config = MinimalConfig();
    Record(config, "itemcard", "1001")["Cost"] = 0;
    EraseRecord(config, "roleData", "E1001");
    // An exact match: a line break stands between the faults but not at the end, each line has the
    // full prefix, and the fault of itemcard comes before that of roleData.
    EXPECT_EQ(Fault(config),
              "config: [Config/config] itemcard \"1001\": Cost 0 is not above 0\n"
              "config: [Config/config] roleData \"E1001\": is missing");
}

// The parsed value keeps only the last of a key given twice, so the check reads the text for them.
TEST_F(CfgMgrTest, AKeyGivenTwiceInOneObjectIsAFaultNamingItsPlace) {
    const std::string good = boost::json::serialize(MinimalConfig());
    // The text with extra inserted right after the first occurrence of after.
    auto with = [&good](const std::string& after, const std::string& extra) {
        std::string text = good;
        const std::size_t at = text.find(after);
        EXPECT_NE(at, std::string::npos) << after;
        // Returns a copy of the local text, as the lambda's deduced type is a plain std::string
        // although insert gives a reference.
        return text.insert(at + after.size(), extra);
    };
    // Relies on the serializer writing no spaces and on _id being the first key of the first card.
    const std::string firstCard = "{\"_id\":\"1001\"";
    struct Row {
        std::string text;
        std::string expected;
    };
    // In the last row "{" matches the very first brace, that of the root object, so the empty
    // itemcard list comes ahead of the real one and the file itself is named as the place.
    const Row rows[] = {
        // A Cost that passes read after one that would be refused: the last wins, the first is not seen.
        {with(firstCard, ",\"Cost\":-5"),
         "config: [Config/config] itemcard[0]: the key \"Cost\" is given more than once"},
        {with(firstCard, ",\"_id\":\"1001\""), "itemcard[0]: the key \"_id\" is given more than once"},
        {with("{", "\"itemcard\":[],"), "the file: the key \"itemcard\" is given more than once"},
    };
    for (const Row& row : rows) EXPECT_THAT(Fault(row.text), HasSubstr(row.expected)) << row.text.substr(0, 120);
    EXPECT_EQ(Fault(good), "");
}

TEST_F(CfgMgrTest, TheShippedConfigurationPassesAndLoads) {
    auto asset = engine::Resources::LoadText(CfgMgr::kPath);
    ASSERT_TRUE(asset);
    EXPECT_EQ(Fault(asset->Text()), "");

    LoadShippedConfig();
    const JsonManager& json = JsonManager::GetInstance();
    // Counts of the shipped data: adding a card, role or skin means changing them here.
    EXPECT_EQ(json.ItemCardDict.size(), 7u);
    EXPECT_EQ(json.RoleDict.size(), 2u);
    EXPECT_EQ(json.SkinDataDict.size(), 8u);
    for (const auto& cfg : Config::ItemCard::Base::List()) {
        SCOPED_TRACE(cfg->id);
        EXPECT_FALSE(cfg->name.empty());
        EXPECT_GT(cfg->cost, 0);
        // A side starts a match with 200 coins: no single card may take them all.
        EXPECT_LT(cfg->cost, GlobalConfig::Stage().escaper.coin);
        // Stricter than the check in Validate, whose fault speaks of values below 0.
        EXPECT_GT(cfg->cd, 0);
    }
    // ASSERT guards the [0] on the next line, which needs at least one entry.
    ASSERT_FALSE(Config::ItemCard::Base::Dict().at("1004")->lvupPieces.empty());
    EXPECT_LE(Config::ItemCard::Base::Dict().at("1004")->lvupPieces[0], 80);
    for (const auto& [id, skin] : json.SkinDataDict) EXPECT_FALSE(skin->skinName.empty()) << id;
    // The collection plays "GuideVideo/" + MoviePath + ".mp4": every card's clip is shipped.
    for (const auto& [id, card] : json.ItemCardDict)
        EXPECT_FALSE(engine::Resources::FindFile("GuideVideo/" + card->MoviePath + ".mp4", {""}).empty())
            << id << ": " << card->MoviePath;
}

TEST_F(CfgMgrTest, AMissingOrBadResourceStopsTheLoadAndReadsNothing) {
    struct RootScope {
        explicit RootScope(const std::filesystem::path& root) { engine::Resources::Root(root); }
        ~RootScope() { engine::Resources::Root(engine::Resources::DefaultRoot()); }
    } root(temp.Path());

    // Nothing has been written to temp yet, so the root has no Config/config.json and the load
    // must report it as missing.
    try {
        CfgMgr().LoadAndInitSelf();
        // Ends the test if nothing was thrown; without it a load that wrongly succeeds would go
        // unnoticed.
        FAIL() << "expected ConfigInvalid";
    } catch (const ConfigInvalid& failure) {
        EXPECT_STREQ(failure.what(), "config: [Config/config] is missing");
    }

    boost::json::object config = MinimalConfig();
    Record(config, "itemcard", "1003")["UseType"] = 9;
    temp.Write("Config/config.json", boost::json::serialize(config));
    engine::Resources::Root(temp.Path());  // drops the cache
    EXPECT_THROW(CfgMgr().LoadAndInitSelf(), ConfigInvalid);
    // The refused configuration must leave nothing behind, so the check has to come before the
    // dictionaries are filled.
    EXPECT_TRUE(JsonManager::GetInstance().ItemCardDict.empty());

    temp.Write("Config/config.json", boost::json::serialize(MinimalConfig()));
    // Setting the same root again drops the cached bad text; without it the next load could still
    // see UseType 9.
    engine::Resources::Root(temp.Path());
    CfgMgr().LoadAndInitSelf();
    EXPECT_EQ(JsonManager::GetInstance().ItemCardDict.size(), 7u);
}

}  // namespace
}  // namespace Orvane
