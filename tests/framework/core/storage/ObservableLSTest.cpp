/*
 * Checks persisted values that also notify subscribers, as scalars and as arrays with one store
 * entry per element. A Set changes memory, runs the handlers, and then writes the store, so a
 * handler still sees the old entry there. Memory and the store side are compared separately: a Set
 * may notify nobody and still write. The journal collects what handlers saw, and reading store_
 * beside it shows the order of the two steps. Handlers that set again, throw or destroy the value
 * test what happens between them.
 */
#include "framework/core/storage/ObservableLS.h"

#include "tests/framework/core/storage/StorageTestSupport.h"
#include "framework/core/storage/ObservableLSArray.h"
#include "engine/base/Failure.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Side : int { Escaper = 0, Hunter = 1 };
// Gives the members names at run time, which the enum's store entry and the EnumName call both
// need.
BOOST_DESCRIBE_ENUM(Side, Escaper, Hunter)

using Journal = std::vector<std::string>;

// Adds a journal to the in-memory store, so that a test can compare the calls and their order in
// one check.
class ObservableLSTest : public InMemoryStoreTest {
protected:
    // Notes each call with the value the store holds while the handler runs.
    template <class T>
    typename IListenable<T>::Handler Recorder(const std::string& key) {
        // Each line reads new value, old value, then the stored int: "2/1 stored 1" is a change
        // from 1 to 2 while the store still held 1. The entry is read with GetInt, so the key must
        // name an int; -99 would mark a missing one.
        return typename IListenable<T>::Handler([this, key](const T& nv, const T& ov) {
            journal.push_back(engine::TextOf(nv) + "/" + engine::TextOf(ov) + " stored " +
                              std::to_string(store_->GetInt(key, -99)));
        });
    }

    Journal journal;
};

TEST_F(ObservableLSTest, AFreshInstallWritesTheDefault) {
    ObservableLSBool sound("Orvane.DataMgr.isSound", true);
    EXPECT_EQ(store_->GetInt("Orvane.DataMgr.isSound_B", -1), 1);
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(sound.name, "Orvane.DataMgr.isSound") << "the bare name labels the log texts";

    store_->SetInt("GuideCtrler.step_I", 5);
    ObservableLSInt step("GuideCtrler.step", 1);
    EXPECT_EQ(step.Value(), 5);
    EXPECT_EQ(store_->GetInt("GuideCtrler.step_I"), 5);
}

TEST_F(ObservableLSTest, HandlersRunBeforeTheStoreIsWritten) {
    ObservableLSInt step("GuideCtrler.step", 1);
    step.On(Recorder<int32_t>("GuideCtrler.step_I"));
    step.Set(2);
    // Memory already holds 2, so this call adds no second journal line.
    step.Value(2);
    EXPECT_EQ(journal, (Journal{"2/1 stored 1"}));
    EXPECT_EQ(store_->GetInt("GuideCtrler.step_I"), 2);

    store_->SetInt("GuideCtrler.step_I", 9);  // another writer
    // Here memory and the store side's own cache both hold 2, so neither step runs and the 9
    // survives.
    step.Set(2);
    EXPECT_EQ(store_->GetInt("GuideCtrler.step_I"), 9) << "an equal value neither notifies nor writes";
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ObservableLSTest, QuiteSetTouchesMemoryOnlyAndALaterSetStores) {
    ObservableLSInt value("n", 1);
    value.On(Recorder<int32_t>("n_I"));
    value.QuiteSet(4);
    EXPECT_EQ(value.Value(), 4);
    EXPECT_EQ(store_->GetInt("n_I"), 1);
    // Memory is already 4, so nobody is notified. The store side still remembers 1, sees a change
    // and writes 4; without that separate comparison a quiet value would never reach the store by
    // setting it again.
    value.Set(4);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(store_->GetInt("n_I"), 4);

    // Puts memory back to 0 without touching the stored 4.
    value.ClearAll();
    EXPECT_EQ(value.Value(), 0);
    EXPECT_EQ(store_->GetInt("n_I"), 4);
}

TEST_F(ObservableLSTest, ResetIsSilentUntilAReload) {
    ObservableLSInt value("n", 1);
    value.Set(6);
    value.On(Recorder<int32_t>("n_I"));
    // Reset writes the default 1 to the store and leaves memory at 6. Reload then carries the 1
    // into memory as an ordinary change, which is why the handler sees "1/6" with 1 already
    // stored.
    value.Reset();
    EXPECT_EQ(value.Value(), 6);
    EXPECT_EQ(store_->GetInt("n_I"), 1);
    EXPECT_TRUE(journal.empty());
    value.Reload();
    EXPECT_EQ(journal, (Journal{"1/6 stored 1"}));
    EXPECT_EQ(value.Value(), 1);
}

TEST_F(ObservableLSTest, ClearDeletesTheKeyAndSaveWritesNothing) {
    ObservableLSString role("Orvane.DataMgr.role", "hunter");
    role.Clear();
    EXPECT_FALSE(store_->HasKey("Orvane.DataMgr.role_S"));
    EXPECT_EQ(role.Value(), "hunter");
    // Save has no change to write, so the deleted key isn't brought back; a Set to a different
    // value does that.
    role.Save();
    EXPECT_FALSE(store_->HasKey("Orvane.DataMgr.role_S"));
    role.Set("escaper");
    EXPECT_EQ(store_->GetString("Orvane.DataMgr.role_S"), "escaper");
}

TEST_F(ObservableLSTest, ASetFromInsideAHandlerLeavesStoreAndMemoryEqual) {
    ObservableLSInt value("n", 0);
    bool again = true;
    value.On(IListenable<int32_t>::Handler([&](const int32_t&, const int32_t&) {
        if (again) {
            again = false;
            // This inner Set stores 3 before the outer Set(2) gets to its own write. The outer
            // call must then store what memory holds now, 3, and not its argument: writing 2 would
            // leave the store behind memory. The flag ends the recursion after one round.
            value.Set(3);
        }
    }));
    value.Set(2);
    EXPECT_EQ(value.Value(), 3);
    EXPECT_EQ(store_->GetInt("n_I"), 3);
    EXPECT_EQ(ObservableLSInt("n").Value(), 3);
}

TEST_F(ObservableLSTest, AFailingHandlerIsLoggedAndTheValueStoredAllTheSame) {
    ObservableLSFloat volume("volume", 1.0f);
    // The exception doesn't leave Set. It is logged as an error that names the value plus one
    // exception entry, and the write still follows.
    volume.On(IListenable<float>::Handler([](const float&, const float&) { throw std::runtime_error("boom"); }));
    volume.Set(0.5f);
    EXPECT_EQ(store_->GetFloat("volume_F"), 0.5f);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "[Observable] Emit error with name : volume"));
    EXPECT_EQ(log_.Count(engine::LogLevel::Exception), 1u);
    log_.Clear();
}

TEST_F(ObservableLSTest, AHandlerMayDestroyTheValue) {
    auto value = std::make_unique<ObservableLSInt>("n", 0);
    // The handler deletes the object whose Set is still on the call stack. After notifying, Set
    // must therefore find out that the value is gone before it touches a member or writes; the
    // entry keeps the 0 from construction.
    value->On(IListenable<int32_t>::Handler([&](const int32_t&, const int32_t&) { value.reset(); }));
    value->Set(1);
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(store_->GetInt("n_I"), 0) << "nothing is stored for a value that is gone";
}

TEST_F(ObservableLSTest, EnumsAndTheLocalStorageView) {
    // Text that names no member makes the constructor log an error and use Hunter.
    store_->SetString("side_E", "Nobody");
    ObservableLSEnum<Side> side("side", Side::Hunter);
    EXPECT_EQ(side.Value(), Side::Hunter);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u);
    log_.Clear();

    ILocalStorage<Side>& ls = side.AsLocalStorage();
    side.On(IListenable<Side>::Handler([&](const Side& nv, const Side&) { journal.push_back(engine::EnumName(nv)); }));
    // Setting through the view runs the handler registered on the observable, so both are the same
    // value and not a copy.
    ls.Set(Side::Escaper);
    EXPECT_EQ(journal, (Journal{"Escaper"}));
    EXPECT_EQ(store_->GetString("side_E"), "Escaper");
    EXPECT_EQ(ls.Value(), Side::Escaper);
    ls.Clear();
    EXPECT_FALSE(store_->HasKey("side_E"));
}

// ---- persisted reactive arrays ----

TEST_F(ObservableLSTest, ArraysStoreEveryWriteAndRebuildFromTheStore) {
    {
        // Each element has its own entry, made of name, "_A_", index and kind suffix. All are
        // written with the default on construction, as index 2 shows.
        ObservableLSArrayInt first(3, "slots", -1);
        EXPECT_EQ(store_->GetInt("slots_A_2_I"), -1);
        first.On(IIndexChangeObservable<int32_t>::Handler([&](int i, const int32_t& nv, const int32_t&) {
            journal.push_back(std::to_string(i) + "=" + std::to_string(nv));
        }));
        first.Set(0, 5);
        first.Item(1, 6);
        // Unlike the scalar's QuiteSet, the array's writes the store; it only skips the handlers,
        // so the journal has no line for index 2.
        first.QuiteSet(2, 7);
        EXPECT_EQ(journal, (Journal{"0=5", "1=6"}));
        EXPECT_EQ(store_->GetInt("slots_A_2_I"), 7) << "the array's quiet write is stored";
        // Valid indexes are 0 to 2. The size itself and -1 both throw, and the refused write
        // leaves no entry behind.
        EXPECT_THROW(first.Set(3, 1), engine::IndexOutOfRange);
        EXPECT_THROW(first.QuiteSet(-1, 1), engine::IndexOutOfRange);
        EXPECT_FALSE(store_->HasKey("slots_A_3_I"));
    }
    // The default -1 differs from all three stored values, so 5, 6 and 7 can only come from the
    // store.
    ObservableLSArrayInt second(3, "slots", -1);
    EXPECT_EQ(second[0], 5);
    EXPECT_EQ(second[1], 6);
    EXPECT_EQ(second[2], 7);
    ObservableLSArrayInt other(3, "others", -1);
    EXPECT_EQ(other[0], -1) << "another name, other entries";
}

TEST_F(ObservableLSTest, BoolArraysStoreOneOrZeroPerElement) {
    {
        ObservableLSArrayBool flags(2, "flags");
        flags.On(IIndexChangeObservable<bool>::Handler(
            [&](int i, const bool& nv, const bool&) { journal.push_back(std::to_string(i) + (nv ? "=on" : "=off")); }));
        flags.Set(1, true);
        // Repeating the value adds no journal line.
        flags.Set(1, true);
        EXPECT_EQ(journal, (Journal{"1=on"}));
        EXPECT_EQ(store_->GetInt("flags_A_1_B"), 1);
        EXPECT_EQ(store_->GetInt("flags_A_0_B"), 0);
    }
    ObservableLSArrayBool again(2, "flags");
    EXPECT_FALSE(again[0]);
    EXPECT_TRUE(again[1]);
}

TEST_F(ObservableLSTest, ArrayResetTouchesTheStoreOnly) {
    ObservableLSArrayString names(2, "names", "x");
    names.Set(0, "a");
    names.On(IIndexChangeObservable<std::string>::Handler(
        [&](int, const std::string& nv, const std::string&) { journal.push_back(nv); }));
    // Writes "x" to the entries but leaves memory alone, so names[0] is still "a" while its store
    // side reads "x".
    names.Reset();
    EXPECT_EQ(names[0], "a");
    EXPECT_EQ(store_->GetString("names_A_0_S"), "x");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(names.GetILocalStorage(0)->Value(), "x");
    names.Set(0, "a");  // memory already holds it: nobody is told, but the store gets it back
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(store_->GetString("names_A_0_S"), "a");
    // A write through the storage view goes the array's normal way: the handler runs and the entry
    // changes.
    names.AsLocalStorageArray().Item(1, "b");
    EXPECT_EQ(journal, (Journal{"b"}));
    EXPECT_EQ(store_->GetString("names_A_1_S"), "b");
}

TEST_F(ObservableLSTest, AnArraySetFromInsideAHandlerLeavesStoreAndMemoryEqual) {
    ObservableLSArrayFloat rates(1, "rates");
    bool again = true;
    rates.On(IIndexChangeObservable<float>::Handler([&](int i, const float&, const float&) {
        if (again) {
            again = false;
            // As with the scalar, the inner call stores 2.0 first, and the outer Set(0, 1.0f) must
            // not overwrite it with its own argument.
            rates.Set(i, 2.0f);
        }
    }));
    rates.Set(0, 1.0f);
    EXPECT_EQ(rates[0], 2.0f);
    EXPECT_EQ(store_->GetFloat("rates_A_0_F"), 2.0f);
}

}  // namespace
