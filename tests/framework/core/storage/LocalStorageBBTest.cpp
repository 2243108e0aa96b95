/*
 * Covers a value kept in three places: the handle's own cache, a black board that tells its
 * handlers of changes, and the persistent store. Set moves a value through all three, whereas
 * Reset and Clear touch the store alone until Reload brings it back. The recorder notes what the
 * store holds while a handler runs, which makes the order of the writes visible.
 */
#include "framework/core/storage/LocalStorageBB.h"

#include "tests/framework/core/storage/StorageTestSupport.h"
#include "engine/reflect/Box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Box;
using Journal = std::vector<std::string>;

class LocalStorageBBTest : public InMemoryStoreTest {
protected:
    // Notes each change of the key with the value the store holds while the handler runs.
    IBBCache<int32_t>::Handler Recorder() {
        // An entry reads "new/old stored value"; -99 stands for a key the store does not have yet.
        return IBBCache<int32_t>::Handler([this](const Box& nv, const Box& ov) {
            journal.push_back(nv.ToText() + "/" + ov.ToText() + " stored " +
                              std::to_string(store_->GetInt("coins_I", -99)));
        });
    }

    // Declared before the board, so it is destroyed after the board whose handlers write into it.
    Journal journal;
    BlackBoard<> board;
};

// The board gets the default before the store does, hence -99 in the entry. The old value is empty
// because the board had none.
TEST_F(LocalStorageBBTest, BuildingOnAnEmptyStore) {
    board.On("coins", Recorder());
    LocalStorageBBInt coins(board, "coins", 3);
    EXPECT_EQ(journal, (Journal{"3/ stored -99"}));
    EXPECT_EQ(store_->GetInt("coins_I"), 3);
    EXPECT_EQ(coins.Value(), 3);
    EXPECT_FALSE(store_->HasKey("coins")) << "the board uses the bare name, the store the suffixed one";
}

// The default goes to the board first and the stored 7 follows, so handlers briefly see 3. The
// store reads 7 both times: building does not overwrite a saved value.
TEST_F(LocalStorageBBTest, BuildingOnAStoredValueTellsTwoChanges) {
    store_->SetInt("coins_I", 7);
    board.On("coins", Recorder());
    LocalStorageBBInt coins(board, "coins", 3);
    EXPECT_EQ(journal, (Journal{"3/ stored 7", "7/3 stored 7"}));
    EXPECT_EQ(coins.Value(), 7);
    EXPECT_EQ(coins.Get(), 7);
    EXPECT_EQ(board.Get("coins"), Box(7));
}

TEST_F(LocalStorageBBTest, SetComparesWithTheHandlesOwnCache) {
    LocalStorageBBInt coins(board, "coins", 7);
    // The recorder is added after the handle is built, so the journal misses the first change.
    board.On("coins", Recorder());
    board.Set("coins", Box(9));  // another writer
    journal.clear();
    // The cache still holds 7 although the board has moved to 9, so this Set is taken as no change
    // and does not bring the board back.
    coins.Set(7);
    EXPECT_EQ(board.Get("coins"), Box(9)) << "equal to the cache: nothing touched";
    EXPECT_EQ(store_->GetInt("coins_I"), 7);
    EXPECT_EQ(coins.Value(), 7);

    coins.Set(9);
    EXPECT_EQ(store_->GetInt("coins_I"), 9);
    EXPECT_TRUE(journal.empty()) << "the board held 9 already";
    coins.Value(10);
    EXPECT_EQ(journal, (Journal{"10/9 stored 10"})) << "the store is written before the board's handlers run";
}

TEST_F(LocalStorageBBTest, ResetThenReload) {
    LocalStorageBBInt coins(board, "coins", 3);
    coins.Set(8);
    board.On("coins", Recorder());
    // Reset writes the default to the store and leaves the cache and the board at 8. Reload then
    // passes the stored 3 on to both, which gives the single entry "3/8".
    coins.Reset();
    EXPECT_EQ(store_->GetInt("coins_I"), 3);
    EXPECT_EQ(coins.Value(), 8);
    EXPECT_EQ(board.Get("coins"), Box(8));
    EXPECT_TRUE(journal.empty());
    coins.Reload();
    EXPECT_EQ(journal, (Journal{"3/8 stored 3"}));
    EXPECT_EQ(coins.Value(), 3);

    coins.Clear();
    EXPECT_FALSE(store_->HasKey("coins_I"));
    // Save does not write the cached value back, so a cleared key stays absent.
    coins.Save();
    EXPECT_FALSE(store_->HasKey("coins_I"));
    EXPECT_EQ(board.Get("coins"), Box(3));
}

TEST_F(LocalStorageBBTest, EveryKindAndItsDefault) {
    LocalStorageBBBool flag(board, "flag");
    LocalStorageBBFloat rate(board, "rate", 0.5f);
    LocalStorageBBString text(board, "text");
    EXPECT_EQ(store_->GetInt("flag_B", -1), 0);
    EXPECT_EQ(store_->GetFloat("rate_F"), 0.5f);
    EXPECT_TRUE(store_->HasKey("text_S"));
    EXPECT_EQ(board.Get("text"), Box(std::string()));
    // Setting through the plain storage interface must still update the board as well as the
    // store.
    ILocalStorage<std::string>& ls = text;
    ls.Set("abc");
    EXPECT_EQ(store_->GetString("text_S"), "abc");
    EXPECT_EQ(board.Get("text"), Box(std::string("abc")));
}

}  // namespace
