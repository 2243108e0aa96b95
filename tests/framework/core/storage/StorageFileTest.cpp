// Persisted values against the engine's real SQLite store: the stored keys byte for byte, and values read back
// after the store is closed and opened again.
#include "framework/core/storage/LocalStorage.h"
#include "framework/core/storage/LocalStorageArray.h"
#include "framework/core/storage/LocalStorageBB.h"
#include "framework/core/storage/LocalStorageDict.h"
#include "framework/core/storage/LocalStorageList.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "framework/core/storage/ObservableLS.h"
#include "framework/core/storage/ObservableLSArray.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefStore.h"

#include <boost/describe/enum.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

enum class Side : int { Escaper = 0, Hunter = 1 };
// The store holds enum values by member name, so the names must be available at run time.
BOOST_DESCRIBE_ENUM(Side, Escaper, Hunter)

class StorageFileTest : public ::testing::Test {
protected:
    // Makes a fresh directory for each test but opens no store; a test has to call Reopen before
    // it builds a persisted value.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvane-storage-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer it is given, so pattern must be a
        // writable string and holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Closes the database before its directory is deleted.
        store_.reset();
        EXPECT_THAT(log_.Texts(engine::LogLevel::Error), ::testing::IsEmpty());
        std::error_code error;
        // The overload with an error code doesn't throw, so a directory that can't be removed
        // doesn't fail the test.
        fs::remove_all(dir_, error);
    }

    fs::path File() const { return dir_ / "prefs.sqlite"; }
    // Closes the store (which commits) and opens the file again, as a restart of the game does.
    void Reopen() {
        // The scope refers to the store, so it goes first. On the first call both pointers are
        // empty and the resets do nothing.
        scope_.reset();
        store_.reset();
        store_ = engine::PrefStore::Open({.file = File()});
        scope_ = std::make_unique<LocalStorageStoreScope>(*store_);
    }
    // Every key in the file, read with SQLite itself after a commit.
    std::set<std::string> KeysInFile() {
        // The file is read over a second connection, which can't see writes the store hasn't
        // committed yet.
        store_->Commit();
        std::set<std::string> keys;
        sqlite3* db = nullptr;
        // Read-only, so the check can't create or alter the file it inspects.
        EXPECT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &statement, nullptr), SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // The pointer is valid until the next step or the finalize, so the key is copied into
            // the set at once. Taking the byte count as the length keeps a zero byte inside a key
            // from cutting it short.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            keys.emplace(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return keys;
    }

    engine::LogCapture log_;
    fs::path dir_;
    std::unique_ptr<engine::PrefStore> store_;
    std::unique_ptr<LocalStorageStoreScope> scope_;
};

// The final matcher wants exactly the listed keys, so an extra entry fails just as a missing one
// does. A change to any key form would cut players off from values already saved under the old
// one.
TEST_F(StorageFileTest, EveryKeyFormComesOutByteForByte) {
    Reopen();
    LocalStorageBool sound("Orvane.DataMgr.isSound", true);
    LocalStorageInt step("GuideCtrler.step", 1);
    LocalStorageFloat volume("volume");
    LocalStorageString role("Orvane.Data.Role.MyData.7.skin");
    LocalStorageEnum<Side> side("side");
    // An array writes an entry for each element when it is built, here grid_A_0_I and grid_A_1_I.
    LocalStorageArrayInt grid("grid", 2);
    LocalStorageArrayBool flags("flags", 1);
    LocalStorageListInt list("HVALUE");
    // Add writes the element under its index and the length under a separate Count entry.
    list.Add(100);
    LocalStorageListString names("names");
    names.Add("a");
    LocalStorageDictInt timers("Orvane.DataMgr.timerDict", -1);
    // Reading an absent dictionary key stores the default under it, which is why this line alone
    // yields an entry.
    timers.Item("createDate");
    LocalStorageDictFloat weights("w");
    weights.Item("k.1");  // keys are joined unescaped
    LocalStorageDictBool seen("seen");
    // An empty key is allowed and leaves two underscores together: "seen" + "_D_" + "" + "_B" is
    // "seen_D__B".
    seen.Item("");
    ObservableLSBool vibrate("Orvane.DataMgr.isVibrate", true);
    ObservableLSInt guide("GuideCtrler.step", 1);  // the same key as the scalar above
    ObservableLSEnum<Side> chosen("chosen");
    ObservableLSArrayString skins(2, "skins");
    BlackBoard<> board;
    // The board adds nothing to the key: the entry is the name and suffix, as for a plain scalar.
    LocalStorageBBBool bought(board, "iap.noAds");

    EXPECT_THAT(KeysInFile(), ::testing::UnorderedElementsAre("Orvane.DataMgr.isSound_B", "GuideCtrler.step_I",
                                                              "volume_F", "Orvane.Data.Role.MyData.7.skin_S", "side_E",
                                                              "grid_A_0_I", "grid_A_1_I", "flags_A_0_B",
                                                              "HVALUE_L_Count_I", "HVALUE_L_0_I", "names_L_Count_I",
                                                              "names_L_0_S", "Orvane.DataMgr.timerDict_D_createDate_I",
                                                              "w_D_k.1_F", "seen_D__B", "Orvane.DataMgr.isVibrate_B",
                                                              "chosen_E", "skins_A_0_S", "skins_A_1_S", "iap.noAds_B"));
}

TEST_F(StorageFileTest, ValuesSurviveAReopen) {
    Reopen();
    {
        // Temporaries and the inner block make sure that no persisted value outlives the store it
        // was built on when Reopen closes it.
        LocalStorageBool("Orvane.DataMgr.isSound", true).Set(false);
        LocalStorageInt("GuideCtrler.step", 1).Set(5);
        LocalStorageFloat("volume", 1.0f).Set(-0.0f);
        LocalStorageString("title").Set("\xE8\xBF\xBD\xE9\x80\x90");
        LocalStorageEnum<Side>("side").Set(Side::Hunter);
        LocalStorageArrayString("grid", 2).Item(1, "b");
        LocalStorageListInt list("HVALUE");
        list.Add(100);
        list.Add(200);
        LocalStorageDictInt("DateCtrler.dict", -1).Item("login", 19000);
        ObservableLSString("Orvane.DataMgr.role", "a").Value("hunter");
        ObservableLSArrayFloat(2, "rates").Set(1, 0.25f);
        BlackBoard<> board;
        LocalStorageBBInt(board, "coins", 3).Set(11);
    }
    Reopen();
    // The default is the opposite of what was stored, so losing the entry would show. The other
    // checks likewise expect something their defaults wouldn't give.
    EXPECT_FALSE(LocalStorageBool("Orvane.DataMgr.isSound", true).Value());
    EXPECT_EQ(LocalStorageInt("GuideCtrler.step", 1).Value(), 5);
    // Negative zero equals zero, so only its sign bit shows that it came back unchanged.
    EXPECT_TRUE(std::signbit(LocalStorageFloat("volume", 1.0f).Value()));
    EXPECT_EQ(LocalStorageString("title", "x").Value(), "\xE8\xBF\xBD\xE9\x80\x90");
    EXPECT_EQ(LocalStorageEnum<Side>("side").Value(), Side::Hunter);
    // Element 0 was stored as the empty text by the first array's default. That counts as a stored
    // value, so the new default "z" isn't used for it.
    LocalStorageArrayString grid("grid", 2, "z");
    EXPECT_EQ(grid[0], "");
    EXPECT_EQ(grid[1], "b");
    LocalStorageListInt list("HVALUE");
    // Ends the test if the length is wrong, before the next line indexes the second element.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], 200);
    EXPECT_EQ(LocalStorageDictInt("DateCtrler.dict", -1)["login"], 19000);
    EXPECT_EQ(ObservableLSString("Orvane.DataMgr.role", "a").Value(), "hunter");
    EXPECT_EQ(ObservableLSArrayFloat(2, "rates")[1], 0.25f);
    // A new, empty board, so the 11 must come from the store and not from memory shared with the
    // first one.
    BlackBoard<> board;
    EXPECT_EQ(LocalStorageBBInt(board, "coins", 3).Value(), 11);
}

}  // namespace
