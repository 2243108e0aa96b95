/*
 * Checks how DataMgr and the card and role data keep the player's state in a PrefStore. A test
 * typically writes raw entries, builds a DataMgr or the saved models over them, and compares both
 * the values in memory and the entries left in the store. This covers first play, writing through,
 * reading back after a restart, and the replacement of values that cannot be used. The card and
 * role models live in static managers, so they must be reset before they read changed entries,
 * while a DataMgr is simply built anew. The tests that need a file of their own open a second
 * store and put it in force with a LocalStorageStoreScope.
 */
#include "game/shell/data/DataMgr.h"

#include "tests/game/shell/support/ShellFixture.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataRole.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "engine/prefs/PrefStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using ::testing::HasSubstr;

// Compared with the stored text as a whole, so the order of the two lists, the absence of spaces
// and the ids being numbers and not strings are all part of the format.
constexpr const char* kStandardLoadouts = R"({"HunterList":[1001,1003],"EscaperList":[1001,1003]})";

class DataMgrTest : public testing::ShellFixture {
protected:
    // The configuration is loaded before a test builds a DataMgr or touches the models, because
    // the card configurations are made from the loaded records.
    DataMgrTest() { LoadShippedConfig(); }

    // What a new run finds: the statics built again, over the same store.
    void Restart() {
        // Goes from the models to the configurations they point at and then to the records. The
        // load has to come last, since it fills the JsonManager that was just reset.
        ItemCard::Mgr::Reset();
        Role::Mgr::Reset();
        Config::ItemCard::Base::Reset();
        Config::Role::Base::Reset();
        JsonManager::Reset();
        LoadShippedConfig();
    }

    // The keys a first play leaves in the store, byte for byte, with their values.
    void ExpectFirstPlayStore(engine::PrefStore& store) {
        // Spells out the keys in full and does not ask the code for them: a renamed key would
        // leave existing players without their saved values. Entries ending in _S are read as
        // text, those ending in _I and _B as integers, a bool being 0 or 1.
        EXPECT_EQ(store.GetString("Orvane.DataMgr.UID_S"), ExpectedDeviceId());
        EXPECT_EQ(store.GetString("Orvane.DataMgr.usingRoleId_S"), "E1001");
        // The fallback -7 is a value that no check here expects, so a missing entry cannot pass
        // for a stored 0 or 1.
        EXPECT_EQ(store.GetInt("Orvane.DataMgr.timerDict_D_createDate_I", -7), TodayNumber());
        EXPECT_EQ(store.GetInt("Orvane.DataMgr.isSound_B", -7), 1);
        EXPECT_EQ(store.GetInt("Orvane.DataMgr.isVibrate_B", -7), 1);
        for (const char* role : {"E1001", "H1001"}) {
            SCOPED_TRACE(role);
            // Gives for example Orvane.Data.Role.MyData.E1001.lv_I, and for a skin
            // Orvane.Data.Role.MyData.E1001.Skin.1001.isUnlock_B.
            std::string key = std::string("Orvane.Data.Role.MyData.") + role + ".";
            EXPECT_EQ(store.GetInt(key + "lv_I", -7), 1);
            EXPECT_EQ(store.GetInt(key + "tp_I", -7), 0);
            EXPECT_EQ(store.GetInt(key + "exp_I", -7), 0);
            EXPECT_EQ(store.GetString(key + "useSkinId_S", "?"), "default");
            EXPECT_EQ(store.GetInt(key + "Skin.default.isUnlock_B", -7), 1);
            for (const char* skin : {"1001", "1002", "1003"})
                EXPECT_EQ(store.GetInt(key + "Skin." + skin + ".isUnlock_B", -7), 0) << skin;
        }
        for (int id = 1001; id <= 1007; ++id) {
            SCOPED_TRACE(id);
            // The two standard cards start at level 1 and in use. The other five are written too,
            // with 0 for both, so the entries exist for all seven cards.
            bool standard = id == 1001 || id == 1003;
            std::string key = "Orvane.Data.ItemCard.MyData." + std::to_string(id) + ".";
            EXPECT_EQ(store.GetInt(key + "lv_I", -7), standard ? 1 : 0);
            EXPECT_EQ(store.GetInt(key + "isUse_B", -7), standard ? 1 : 0);
            EXPECT_EQ(store.GetInt(key + "patch_I", -7), 0);
            EXPECT_TRUE(store.HasKey(key + "useSkinId_S"));
            EXPECT_EQ(store.GetString(key + "useSkinId_S", "?"), "");
        }
        EXPECT_EQ(store.GetString("UserSkillData"), kStandardLoadouts);
    }
};

// Looks at the new player from both sides, the values DataMgr holds and the raw entries behind
// them. A first play is a normal start, so it must log no error.
TEST_F(DataMgrTest, AFirstPlayCreatesThePlayerUnderTheStoredKeys) {
    DataMgr data(Options());
    EXPECT_TRUE(data.isFirstPlay());
    EXPECT_EQ(data.UID(), ExpectedDeviceId());
    EXPECT_EQ(data.createDate(), TodayNumber());
    EXPECT_EQ(data.usingRoleId.Value(), "E1001");
    EXPECT_TRUE(data.isSound.Value());
    EXPECT_EQ(data.UserSData.HunterList, (std::vector<std::int32_t>{1001, 1003}));
    EXPECT_EQ(data.UserSData.EscaperList, (std::vector<std::int32_t>{1001, 1003}));
    ExpectFirstPlayStore(Store());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DataMgrTest, ChangesAreWrittenThroughAndReadBackAfterARestart) {
    {
        // Lives in its own block, so it is gone before the restart and the second DataMgr can get
        // its values only from the store.
        DataMgr data(Options());
        data.usingRoleId.Value("H1001");
        data.isVibrate.Value(false);
        // Card and role values are changed through the static managers, not through data, yet they
        // end up in the same store.
        ItemCard::Mgr::myModelsFromId().at("1002")->data->lv().Value(3);
        ItemCard::Mgr::myModelsFromId().at("1002")->data->patch().Value(45);
        Role::Mgr::myModels().at("H1001")->myData->SkinAt("1002").isUnlock.Value(true);
        Role::Mgr::myModels().at("H1001")->data->useSkinId().Value("1002");
        // The loadouts are plain vectors: assigning one stores nothing until SaveSkillData is
        // called. The values changed above write themselves as they are set.
        data.UserSData.HunterList = {1002, 1003, 1006};
        data.SaveSkillData();
        // Written at the change, not at some later save.
        EXPECT_EQ(Store().GetString("Orvane.DataMgr.usingRoleId_S"), "H1001");
        EXPECT_EQ(Store().GetInt("Orvane.DataMgr.isVibrate_B", -7), 0);
        EXPECT_EQ(Store().GetInt("Orvane.Data.ItemCard.MyData.1002.lv_I"), 3);
        EXPECT_EQ(Store().GetInt("Orvane.Data.ItemCard.MyData.1002.patch_I"), 45);
        EXPECT_EQ(Store().GetInt("Orvane.Data.Role.MyData.H1001.Skin.1002.isUnlock_B"), 1);
        EXPECT_EQ(Store().GetString("Orvane.Data.Role.MyData.H1001.useSkinId_S"), "1002");
        // SaveSkillData writes both lists into one entry, so the untouched EscaperList appears
        // beside the new HunterList.
        EXPECT_EQ(Store().GetString("UserSkillData"), R"({"HunterList":[1002,1003,1006],"EscaperList":[1001,1003]})");
    }
    Restart();
    // Moves the clock on by 72 hours, so the save is read back on a later day than the one that
    // wrote it.
    clock->Advance(std::chrono::hours{24 * 3});
    DataMgr data(Options());
    // Were the second run taken for a first play, the starting values would overwrite the changes
    // checked below.
    EXPECT_FALSE(data.isFirstPlay());
    EXPECT_EQ(data.UID(), ExpectedDeviceId());
    EXPECT_EQ(data.createDate(), TodayNumber());
    EXPECT_EQ(data.usingRoleId.Value(), "H1001");
    EXPECT_FALSE(data.isVibrate.Value());
    EXPECT_EQ(data.UserSData.HunterList, (std::vector<std::int32_t>{1002, 1003, 1006}));
    EXPECT_EQ(data.UserSData.EscaperList, (std::vector<std::int32_t>{1001, 1003}));
    EXPECT_EQ(ItemCard::Mgr::myModelsFromId().at("1002")->data->lv().Value(), 3);
    EXPECT_EQ(ItemCard::Mgr::myModelsFromId().at("1002")->data->patch().Value(), 45);
    EXPECT_TRUE(ItemCard::Mgr::myModelsFromId().at("1003")->data->isUse().Value());
    EXPECT_TRUE(Role::Mgr::myModels().at("H1001")->myData->SkinAt("1002").isUnlock.Value());
    EXPECT_EQ(Role::Mgr::myModels().at("H1001")->data->useSkinId().Value(), "1002");
}

TEST_F(DataMgrTest, TheSavedBytesSurviveAProcessRestart) {
    std::filesystem::path file = temp.Path() / "prefs.sqlite";
    {
        // The declaration order matters: data goes first at the end of the block, then the scope,
        // and the store it refers to last.
        auto store = engine::PrefStore::Open({.file = file});
        LocalStorageStoreScope scope(*store);
        DataMgr data(Options());
        ItemCard::Mgr::myModelsFromId().at("1005")->data->lv().Value(2);
        data.UserSData.EscaperList = {1005};
        data.SaveSkillData();
        // Commits while the store is still open. The second store below is opened on the same file
        // and sees what reached it.
        store->Commit();
    }
    // Without this the managers would still hold the models from the first store, and level 2 for
    // card 1005 would come from memory and not from the file.
    Restart();
    auto store = engine::PrefStore::Open({.file = file});
    LocalStorageStoreScope scope(*store);
    // The raw entries are read before a new DataMgr exists, so they are what the first run left
    // and not something the second one wrote.
    EXPECT_EQ(store->GetString("Orvane.DataMgr.UID_S"), ExpectedDeviceId());
    EXPECT_EQ(store->GetInt("Orvane.Data.ItemCard.MyData.1005.lv_I"), 2);
    EXPECT_EQ(store->GetString("UserSkillData"), R"({"HunterList":[1001,1003],"EscaperList":[1005]})");
    DataMgr data(Options());
    EXPECT_FALSE(data.isFirstPlay());
    EXPECT_EQ(data.createDate(), TodayNumber());
    EXPECT_EQ(data.UserSData.EscaperList, (std::vector<std::int32_t>{1005}));
    EXPECT_EQ(ItemCard::Mgr::myModelsFromId().at("1005")->data->lv().Value(), 2);
    EXPECT_EQ(ItemCard::Mgr::myModelsFromId().at("1001")->data->lv().Value(), 1);
}

// A stored UID is what makes a player count as existing. The first-play entries are then not
// created one by one where they are missing: the loadouts are filled in, while the card and role
// entries stay absent.
TEST_F(DataMgrTest, AStoreWithAPlayerButNoLoadoutsGetsOnlyTheStandardLoadouts) {
    Store().SetString("Orvane.DataMgr.UID_S", "someone");
    Store().SetString("Orvane.DataMgr.usingRoleId_S", "H1001");
    DataMgr data(Options());
    EXPECT_FALSE(data.isFirstPlay());
    EXPECT_EQ(data.UID(), "someone");
    EXPECT_EQ(Store().GetString("UserSkillData"), kStandardLoadouts);
    EXPECT_EQ(data.usingRoleId.Value(), "H1001");
    // No creation date was stored, and an existing player is not given today's; -1 stands for the
    // missing date.
    EXPECT_EQ(data.createDate(), -1);
    EXPECT_FALSE(Store().HasKey("Orvane.Data.ItemCard.MyData.1001.lv_I"));
    EXPECT_FALSE(Store().HasKey("Orvane.Data.Role.MyData.E1001.lv_I"));
}

TEST_F(DataMgrTest, DamagedLoadoutsGiveTheStandardOnesAndAreStoredAgain) {
    // The first text is not JSON, the next two are JSON but no object, and the other three are
    // objects in which a list is missing or is not an array. One bad list discards both: the last
    // text has a usable HunterList of 1001 alone, yet the result is 1001 and 1003.
    const char* damaged[] = {
        "not json at all",
        R"([1001,1003])",
        R"("text")",
        R"({"HunterList":5,"EscaperList":[1001]})",
        R"({"EscaperList":[1001]})",
        R"({"HunterList":[1001],"EscaperList":{"a":1}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // The UID keeps DataMgr off the first-play path, so the standard loadouts seen below come
        // from the handling of the damaged text. It is set each round along with the text, as the
        // rounds share one store.
        Store().SetString("Orvane.DataMgr.UID_S", "someone");
        Store().SetString("UserSkillData", text);
        log.Clear();
        DataMgr data(Options());
        EXPECT_EQ(data.UserSData.HunterList, (std::vector<std::int32_t>{1001, 1003}));
        EXPECT_EQ(data.UserSData.EscaperList, (std::vector<std::int32_t>{1001, 1003}));
        EXPECT_EQ(Store().GetString("UserSkillData"), kStandardLoadouts);
        // One error per damaged entry, however it is damaged. The ASSERT also guards the [0]
        // below, and the Clear above keeps earlier rounds out of the count.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_THAT(log.Texts(engine::LogLevel::Error)[0], HasSubstr("[UserSkillData]"));
        EXPECT_THAT(log.Texts(engine::LogLevel::Error)[0], HasSubstr("using the standard loadouts"));
    }
    // An entry of another kind reads as no text at all.
    Store().SetInt("UserSkillData", 12);
    DataMgr data(Options());
    EXPECT_EQ(Store().GetString("UserSkillData"), kStandardLoadouts);
}

TEST_F(DataMgrTest, UnknownCardIdsAreLeftOutOfTheLoadouts) {
    Store().SetString("Orvane.DataMgr.UID_S", "someone");
    // A well-formed list with bad entries loses just those entries, unlike a list of the wrong
    // shape. "1002" is dropped although card 1002 exists, because ids must be numbers; 1.5 is
    // dropped as no integer.
    Store().SetString("UserSkillData", R"({"HunterList":[1001,9999,"1002",1004],"EscaperList":[1.5,1007,-3]})");
    DataMgr data(Options());
    EXPECT_EQ(data.UserSData.HunterList, (std::vector<std::int32_t>{1001, 1004}));
    EXPECT_EQ(data.UserSData.EscaperList, (std::vector<std::int32_t>{1007}));
    EXPECT_EQ(Store().GetString("UserSkillData"), R"({"HunterList":[1001,1004],"EscaperList":[1007]})");
    auto errors = log.Texts(engine::LogLevel::Error);
    // One error for each dropped entry, HunterList first and in list order: 9999, "1002", 1.5, -3.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_THAT(errors[0], HasSubstr("[UserSkillData] HunterList holds 9999, which names no card"));
    EXPECT_THAT(errors[1], HasSubstr("HunterList holds \"1002\""));
    EXPECT_THAT(errors[3], HasSubstr("EscaperList holds -3"));

    // Empty loadouts are a choice of the player, not damage.
    Store().SetString("UserSkillData", R"({"HunterList":[],"EscaperList":[]})");
    log.Clear();
    DataMgr again(Options());
    EXPECT_TRUE(again.UserSData.HunterList.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DataMgrTest, AnUnknownOrEmptyRoleGivesTheFirstStandardRole) {
    struct Row {
        const char* stored;
        bool logged;
    };
    // "e1001" differs from a real role only in its case and is still unknown, so ids are matched
    // exactly.
    for (Row row : {Row{"Z9", true}, Row{"", false}, Row{"e1001", true}}) {
        SCOPED_TRACE(row.stored);
        Store().SetString("Orvane.DataMgr.UID_S", "someone");
        Store().SetString("Orvane.DataMgr.usingRoleId_S", row.stored);
        log.Clear();
        DataMgr data(Options());
        EXPECT_EQ(data.usingRoleId.Value(), "E1001");
        // The replacement is written back at once, so the next start finds a valid role and has
        // nothing to report.
        EXPECT_EQ(Store().GetString("Orvane.DataMgr.usingRoleId_S"), "E1001");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), row.logged ? 1u : 0u);
        if (row.logged)
            EXPECT_THAT(log.Texts(engine::LogLevel::Error)[0],
                        HasSubstr(std::string("[Orvane.DataMgr.usingRoleId_S] \"") + row.stored + "\" names no role"));
    }
}

TEST_F(DataMgrTest, ASavedSkinThatNamesNoSkinOfTheRoleGivesItsDefaultSkin) {
    struct Row {
        const char* stored;
        const char* worn;
        const char* logged;  // none: nothing logged
    };
    // A skin id has to match one of the role's ids as a whole, so a text that merely ends in 1002
    // gives the default skin. The first row shows a match being kept without an unlock entry: this
    // check is about the name alone.
    const Row rows[] = {
        {"1002", "1002", nullptr},
        {"9999", "default", "\"9999\" names no skin of role [H1001]; wearing \"default\""},
        {"../E1001/1002", "default", "\"../E1001/1002\" names no skin"},
        {"", "default", nullptr},
        // A saved text is outside input: its control characters stay inside the one line.
        {"x\n[error] forged\r\x1b[2J", "default", "\"x\\n[error] forged\\r\\x1b[2J\" names no skin"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.worn);
        // The models are built once and then kept. Without the reset, the second and later rows
        // would still see the skin read for the first one.
        Role::Mgr::Reset();
        Store().SetString("Orvane.Data.Role.MyData.H1001.useSkinId_S", row.stored);
        log.Clear();
        // Refers to an object owned by the registry, so it is valid until the next round's Reset.
        // Building the models is what checks the saved skin; no DataMgr is needed.
        const auto& h1001 = *Role::Mgr::myModels().at("H1001")->myData;
        EXPECT_EQ(h1001.useSkinId().Value(), row.worn);
        EXPECT_EQ(Store().GetString("Orvane.Data.Role.MyData.H1001.useSkinId_S"), row.worn);
        const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), row.logged ? 1u : 0u);
        if (row.logged)
            EXPECT_THAT(errors[0], HasSubstr(std::string("[Orvane.Data.Role.MyData.H1001.useSkinId_S] ") + row.logged));
    }
}

TEST_F(DataMgrTest, TheDefaultSkinIsAlwaysOwned) {
    // Written before the models are first used, since the unlock entries are read when they are
    // built. The stored 0 for the default skin is raised to 1 in memory and in the store, while
    // the 1 for skin 1003 is kept and skin 1001, which has no entry, stays locked.
    Store().SetInt("Orvane.Data.Role.MyData.E1001.Skin.default.isUnlock_B", 0);
    Store().SetInt("Orvane.Data.Role.MyData.E1001.Skin.1003.isUnlock_B", 1);
    const auto& e1001 = *Role::Mgr::myModels().at("E1001")->myData;
    EXPECT_TRUE(e1001.SkinAt("default").isUnlock.Value());
    EXPECT_EQ(Store().GetInt("Orvane.Data.Role.MyData.E1001.Skin.default.isUnlock_B"), 1);
    EXPECT_TRUE(e1001.SkinAt("1003").isUnlock.Value());
    EXPECT_FALSE(e1001.SkinAt("1001").isUnlock.Value());
    // The skins come in the order of the role's configured ids, default first and 1003 last.
    ASSERT_EQ(e1001.skins().size(), 4u);
    EXPECT_EQ(e1001.skins()[0].first, "default");
    EXPECT_EQ(e1001.skins()[3].first, "1003");
    // SkinAt is for ids known to exist and throws otherwise; FindSkin answers an unknown id with
    // null.
    EXPECT_THROW(e1001.SkinAt("9999"), engine::MissingKey);
    EXPECT_EQ(e1001.FindSkin("9999"), nullptr);
}

TEST_F(DataMgrTest, DataMadeForAMatchWritesNothing) {
    std::filesystem::path file = temp.Path() / "prefs.sqlite";
    auto store = engine::PrefStore::Open({.file = file});
    LocalStorageStoreScope scope(*store);
    // Leaves nothing pending, so the check at the end of the test speaks for the steps in between
    // and not for the opening of the store.
    store->Commit();
    // The arguments are the level and the worn skin. Being unlocked follows from the level: the
    // card at 1 is unlocked, the role at 0 is not.
    auto card = Data::ItemCard::Base::CreateSimple(1, "1001");
    auto role = Data::Role::Base::CreateSimple(0, "1002");
    EXPECT_EQ(card->lv().Value(), 1);
    EXPECT_EQ(card->useSkinId().Value(), "1001");
    EXPECT_FALSE(card->isUse().Value());
    EXPECT_FALSE(card->HasPatch());
    // Match data has no patch count at all, so callers must ask HasPatch before they use patch().
    EXPECT_THROW(card->patch(), engine::MissingObject);
    EXPECT_TRUE(card->isUnlock());
    EXPECT_FALSE(role->isUnlock());
    card->lv().Value(4);
    card->isUse().Value(true);
    role->useSkinId().Value("1003");
    // A clone takes over the current level, 4, but not the in-use flag: the card has it set to
    // true and the clone starts at false.
    auto clone = Data::ItemCard::Base::Clone(*card);
    EXPECT_EQ(clone->lv().Value(), 4);
    EXPECT_FALSE(clone->isUse().Value());
    EXPECT_EQ(Data::Role::Base::Clone(*role)->useSkinId().Value(), "1003");
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(DataMgrTest, DeveloperOperations) {
    std::string uid = DataMgr::InitRandomUID();
    // 16 characters, all of them digits or plain letters: find_first_not_of gives npos when
    // nothing else occurs.
    EXPECT_EQ(uid.size(), 16u);
    EXPECT_EQ(uid.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    EXPECT_NE(DataMgr::InitRandomUID(), uid);

    DataMgr data(Options());
    // Turned off first, so the 1 found after the deletion can be told from a value that was never
    // touched.
    data.isSound.Value(false);
    data.DeleteAllDatas();
    EXPECT_EQ(Store().GetInt("Orvane.DataMgr.isSound_B"), 1);
    EXPECT_EQ(Store().GetString("Orvane.DataMgr.usingRoleId_S", "?"), "");
    // The entries are still there afterwards, holding defaults and not first-play values: the
    // creation date is -1 and not today's number.
    EXPECT_EQ(Store().GetInt("Orvane.DataMgr.timerDict_D_createDate_I"), -1);
}

}  // namespace
}  // namespace Orvane
