/*
 * Tests three collections that spread their elements over separate keys of a key-value store: an
 * array of fixed length, a list that also stores its count, and a dictionary that makes elements
 * on first use. Each element is a shared scalar with its own default, so a pointer taken from a
 * collection sees later changes. Tests write raw keys to imitate earlier runs or damaged data,
 * then build a collection over them. Removing and resetting put defaults back and leave the keys
 * in place.
 */
#include "tests/framework/core/storage/StorageTestSupport.h"
#include "framework/core/storage/LocalStorageArray.h"
#include "framework/core/storage/LocalStorageDict.h"
#include "framework/core/storage/LocalStorageList.h"
#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using LocalStorageArrayTest = InMemoryStoreTest;
using LocalStorageListTest = InMemoryStoreTest;
using LocalStorageDictTest = InMemoryStoreTest;

// ---- array ----

TEST_F(LocalStorageArrayTest, BuildingWritesEveryElementAndNoLength) {
    // An element's key is the collection's name, "_A_", the index and a suffix for the type.
    // Building writes the default 4 to the three keys.
    LocalStorageArrayInt array("grid", 3, 4);
    EXPECT_EQ(array.Length(), 3);
    for (const char* key : {"grid_A_0_I", "grid_A_1_I", "grid_A_2_I"}) EXPECT_EQ(store_->GetInt(key), 4) << key;
    EXPECT_FALSE(store_->HasKey("grid_A_3_I"));

    array.Item(1, 9);
    EXPECT_EQ(store_->GetInt("grid_A_1_I"), 9);
    // Stored values win over the new default, so 9 and 4 come back and not 0. The length comes
    // from the caller and may differ from the earlier one.
    LocalStorageArrayInt again("grid", 2, 0);
    EXPECT_EQ(again[1], 9);
    EXPECT_EQ(again.Item(0), 4);
}

TEST_F(LocalStorageArrayTest, IndexesAreCheckedAndNothingIsWrittenForABadOne) {
    LocalStorageArrayString array("names", 2, "x");
    // The bad indexes are one below the start, one past the end and one far outside. Reading,
    // writing and taking the element all check before any key is formed in the store.
    for (int bad : {-1, 2, 100}) {
        EXPECT_THROW(array.Item(bad), engine::IndexOutOfRange) << bad;
        EXPECT_THROW(array.Item(bad, "y"), engine::IndexOutOfRange) << bad;
        EXPECT_THROW(array.GetILocalStorage(bad), engine::IndexOutOfRange) << bad;
    }
    EXPECT_FALSE(store_->HasKey("names_A_-1_S"));
    EXPECT_THROW(LocalStorageArrayBool("flags", -1), engine::InvalidArgument);
    LocalStorageArrayBool empty("flags", 0);
    EXPECT_EQ(empty.Length(), 0);
}

TEST_F(LocalStorageArrayTest, ResetAndSharedElements) {
    LocalStorageArrayFloat array("f", 2, 1.5f);
    // The pointer and the array share one element: a Set through it shows in the array, and the
    // array's Reset shows through it.
    std::shared_ptr<ILocalStorage<float>> element = array.GetILocalStorage(1);
    element->Set(3.0f);
    EXPECT_EQ(array[1], 3.0f);
    array.Item(0, 2.0f);
    array.Reset();
    EXPECT_EQ(array[0], 1.5f);
    EXPECT_EQ(element->Value(), 1.5f);
    EXPECT_EQ(store_->GetFloat("f_A_1_F"), 1.5f);
}

// ---- list ----

TEST_F(LocalStorageListTest, AddKeepsTheStoredCount) {
    {
        LocalStorageListInt list("HVALUE");
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(store_->GetInt("HVALUE_L_Count_I", -1), 0);
        list.Add(100);
        EXPECT_EQ(store_->GetInt("HVALUE_L_Count_I"), 1);
        EXPECT_EQ(store_->GetInt("HVALUE_L_0_I"), 100);
    }
    LocalStorageListInt later("HVALUE");
    ASSERT_EQ(later.Count(), 1);
    EXPECT_EQ(later[0], 100);
}

TEST_F(LocalStorageListTest, PopThenAddOverwritesTheOldEntry) {
    LocalStorageListInt list("l");
    list.Add(5);
    EXPECT_EQ(list.Pop(), 5);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(store_->GetInt("l_L_Count_I"), 0);
    // The popped entry's key still exists with 5 in it, and building over an existing key keeps
    // the stored value. Add must therefore write the 7 itself, or the list would read 5.
    list.Add(7);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], 7);
    EXPECT_EQ(store_->GetInt("l_L_0_I"), 7);
    EXPECT_EQ(store_->GetInt("l_L_Count_I"), 1);
}

TEST_F(LocalStorageListTest, PopPutsTheEntryBackToTheElementsOwnDefault) {
    store_->SetInt("l_L_Count_I", 1);
    store_->SetInt("l_L_0_I", 40);
    LocalStorageListInt list("l", -1);  // element 0 is rebuilt with the list's default, -1
    list.Add(9);                        // element 1 is added with 9 as its default
    list.Item(1, 4);
    std::shared_ptr<ILocalStorage<int32_t>> kept = list.GetILocalStorage(1);
    // Pop returns the current value and then writes the element's default: 4 is returned and 9
    // stored. The next Pop returns 40 and stores -1, the default from the list.
    EXPECT_EQ(list.Pop(), 4);
    EXPECT_EQ(store_->GetInt("l_L_1_I"), 9);
    EXPECT_EQ(kept->Value(), 9) << "a kept element outlives its place in the list";
    EXPECT_EQ(list.Pop(), 40);
    EXPECT_EQ(store_->GetInt("l_L_0_I"), -1);
    EXPECT_TRUE(store_->HasKey("l_L_0_I"));
}

// A stored count of -3 reads as 0. Pop fails before it writes a count, so the damaged value stays
// until Add writes 1.
TEST_F(LocalStorageListTest, PopOfAnEmptyListChangesNothing) {
    store_->SetInt("l_L_Count_I", -3);
    LocalStorageListString list("l");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.Pop(), engine::IndexOutOfRange);
    EXPECT_EQ(store_->GetInt("l_L_Count_I"), -3) << "a negative count stays until a real one is written";
    EXPECT_THROW(list.Item(0), engine::IndexOutOfRange);
    list.Add("a");
    EXPECT_EQ(store_->GetInt("l_L_Count_I"), 1);
}

// A count of 2 with no element keys gives two elements made from the default, which are written at
// once; a bool is stored as 0 or 1.
TEST_F(LocalStorageListTest, AStoredCountWithoutElementsRebuildsDefaults) {
    store_->SetInt("l_L_Count_I", 2);
    LocalStorageListBool list("l", true);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(list[0]);
    EXPECT_EQ(store_->GetInt("l_L_0_B"), 1);
    EXPECT_EQ(store_->GetInt("l_L_1_B"), 1);
}

// Building two billion elements from one damaged number would exhaust memory, so the count is
// refused with a logged error. Nothing is written until the next Add, which starts again from 1.
TEST_F(LocalStorageListTest, AHugeDamagedCountReadsAsEmpty) {
    store_->SetInt("l_L_Count_I", 2000000000);
    LocalStorageListFloat list("l");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(store_->HasKey("l_L_0_F"));
    EXPECT_EQ(store_->GetInt("l_L_Count_I"), 2000000000);
    ASSERT_EQ(log_.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "list [l] claims [2000000000] elements"));
    log_.Clear();
    list.Add(1.0f);
    EXPECT_EQ(store_->GetInt("l_L_Count_I"), 1);
}

// Each element goes back to the value it was added with, so the 8 set at index 0 becomes 3 again.
// The stored count of 0 is what makes a later list empty, not the absence of keys.
TEST_F(LocalStorageListTest, ResetEmptiesTheListAndKeepsTheKeys) {
    LocalStorageListInt list("l", 0);
    list.Add(3);
    list.Add(4);
    list.Item(0, 8);
    list.Reset();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(store_->GetInt("l_L_Count_I"), 0);
    EXPECT_EQ(store_->GetInt("l_L_0_I"), 3) << "back to the value it was added with";
    EXPECT_EQ(store_->GetInt("l_L_1_I"), 4);
    EXPECT_EQ(LocalStorageListInt("l").Count(), 0);
}

// ---- dictionary ----

TEST_F(LocalStorageDictTest, FirstUseWritesTheDefaultAndLaterUsesReadMemory) {
    LocalStorageDictInt dict("Orvane.DataMgr.timerDict", -1);
    EXPECT_FALSE(store_->HasKey("Orvane.DataMgr.timerDict_D_createDate_I"));
    EXPECT_EQ(dict["createDate"], -1);
    EXPECT_EQ(store_->GetInt("Orvane.DataMgr.timerDict_D_createDate_I"), -1);
    // The element read the store once when it was made, so a direct write to the key goes
    // unnoticed and the next Item call with a value overwrites it.
    store_->SetInt("Orvane.DataMgr.timerDict_D_createDate_I", 77);  // another writer
    EXPECT_EQ(dict.Item("createDate"), -1);
    dict.Item("createDate", 5);
    EXPECT_EQ(store_->GetInt("Orvane.DataMgr.timerDict_D_createDate_I"), 5);
    EXPECT_EQ(dict.GetILocalStorage("createDate"), dict.GetILocalStorage("createDate"));
}

TEST_F(LocalStorageDictTest, ANewRunWalksOnlyTheKeysItUsed) {
    {
        LocalStorageDictString dict("d");
        dict.Item("x", "1");
        dict.Item("y", "2");
    }
    LocalStorageDictString dict("d", "none");
    // The dictionary stores no list of its keys, so after a rebuild it knows none until they are
    // asked for, although their values are still in the store.
    EXPECT_TRUE(dict.begin() == dict.end());
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_EQ(dict["y"], "2");
    dict.Item("a", "3");
    std::vector<std::string> values;
    for (const std::string& v : dict) values.push_back(v);
    // The walk follows the order of first use, "y" then "a"; sorted keys would give "3" before
    // "2".
    EXPECT_EQ(values, (std::vector<std::string>{"2", "3"}));

    std::vector<std::shared_ptr<ILocalStorage<std::string>>> scalars;
    for (auto scalar : dict.Scalars()) scalars.push_back(scalar);
    ASSERT_EQ(scalars.size(), 2u);
    EXPECT_EQ(scalars[0], dict.GetILocalStorage("y"));
    EXPECT_EQ(scalars[1], dict.GetILocalStorage("a"));
}

TEST_F(LocalStorageDictTest, AKeyMadeDuringAWalkFailsTheNextStep) {
    LocalStorageDictInt dict("d");
    dict.Item("a");
    dict.Item("b");
    auto it = dict.begin();
    EXPECT_EQ(*it, 0);
    // Asking for a known key leaves the iterator usable. Making "c" invalidates it, and both
    // stepping and reading then throw.
    dict.Item("a");  // a known key makes nothing
    ++it;
    dict.Item("c");
    EXPECT_THROW(++it, engine::Usage);
    EXPECT_THROW(*it, engine::Usage);
}

// Reset goes through the elements made in this run. The key "old" was never asked for here, so its
// 12 survives.
TEST_F(LocalStorageDictTest, ResetTouchesOnlyTheKeysOfThisRun) {
    store_->SetInt("d_D_old_I", 12);
    LocalStorageDictInt dict("d", -1);
    dict.Item("a", 4);
    dict.Reset();
    EXPECT_EQ(dict["a"], -1);
    EXPECT_EQ(store_->GetInt("d_D_a_I"), -1);
    EXPECT_EQ(store_->GetInt("d_D_old_I"), 12);
}

}  // namespace
