/*
 * Checks a typed handle on one blackboard key that keeps its own copy of the value. A write is
 * compared with that copy and, if different, goes on to the board, whose handlers hear it; a read
 * returns the copy, so two handles on one key can disagree. A subclass shows how a further store
 * can sit behind the same interface.
 */
#include "framework/core/events/BBCache.h"

#include "engine/base/Log.h"
#include "engine/reflect/Box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Box;
using engine::LogCapture;
using Board = BlackBoard<>;
using Handler = IBBCache<int>::Handler;
using Journal = std::vector<std::string>;

class BBCacheTest : public testing::Test {
protected:
    // Writes label:new/old, where none prints as empty text, as in M:0/ for a first value.
    Handler Recorder(std::string label) {
        return Handler([this, label](const Box& nv, const Box& ov) {
            journal.push_back(label + ":" + nv.ToText() + "/" + ov.ToText());
        });
    }

    LogCapture log;
    Journal journal;
    Board board;
};

TEST_F(BBCacheTest, BuildingAHandleWritesItsDefaultToTheBoard) {
    board.Set("hp", 5);
    board.On("hp", Recorder("B"));
    BBCache<int> hp(board, "hp", 0);
    // The handle doesn't adopt the 5 already on the board; its default replaces it, and handlers
    // are told.
    EXPECT_EQ(board.Get("hp"), Box(0));
    EXPECT_EQ(journal, (Journal{"B:0/5"}));
    board.On("mp", Recorder("M"));
    BBCache<int> fresh(board, "mp");  // a boxed 0 is a value, not the board's none: stored and told
    EXPECT_EQ(fresh.Value(), 0);
    EXPECT_EQ(board.Get("mp"), Box(0));
    EXPECT_EQ(journal, (Journal{"B:0/5", "M:0/"}));
}

TEST_F(BBCacheTest, TwoHandlesOnOneKeyShareTheBoardButEachKeepsItsCache) {
    BBCache<int> first(board, "hp", 1);
    BBCache<int> second(board, "hp", 1);
    first.On(Recorder("F"));
    second.Listen(true, Recorder("S"));
    first.Value(2);
    EXPECT_EQ(journal, (Journal{"F:2/1", "S:2/1"}));
    EXPECT_EQ(board.Get("hp"), Box(2));
    EXPECT_EQ(second.Value(), 1);  // its own cache, not the board
    second.Value(1);               // equal to that cache: nothing, though the board holds 2
    EXPECT_EQ(board.Get("hp"), Box(2));
    EXPECT_EQ(journal.size(), 2u);
    board.Set("hp", 3);  // handlers hear every change of the key, whoever makes it
    EXPECT_EQ(journal.back(), "S:3/2");
}

TEST_F(BBCacheTest, OnAndInitCallsWithTheBoardsEntry) {
    BBCache<std::string> name(board, "name", "Ann");
    board.Set("name", "Bob");
    const Handler rec = Recorder("N");
    name.OnAndInit(rec);
    // With false this removes the handler and makes no initial call, so the write of Cid below
    // adds nothing to the journal.
    name.ListenAndInit(false, rec);
    name.Value("Cid");
    // The initial call passes the board's entry as both new and old value, and not the handle's
    // cached Ann.
    EXPECT_EQ(journal, (Journal{"N:Bob/Bob"}));
    EXPECT_EQ(name.Value(), "Cid");
    EXPECT_EQ(board.Get("name"), Box("Cid"));
}

// A handle in the shape of the persisted board entry: its own store behind the cache.
class Stored : public BBCache<int> {
public:
    Stored(Board& bb, std::string name, int defaultValue, int* store)
        : BBCache(bb, std::move(name), defaultValue), store_(store) {
        // The base constructor has already put the default on the board. The stored value now
        // replaces it in cache and board alike: default 0, store 9, board 9.
        _value = *store_;
        _bb.Set(_name, Box(_value));
    }
    int Value() const override { return _value; }
    void Value(int value) override {
        // The board's handlers run inside this call, so while they run the store still holds the
        // old value.
        BBCache::Value(value);
        *store_ = value;
    }

private:
    // Borrowed: the int must live as long as values are written through this handle.
    int* store_;
};

TEST_F(BBCacheTest, ASubclassOverridesValueAndUsesTheFieldsDirectly) {
    int store = 9;
    Stored entry(board, "gold", 0, &store);
    EXPECT_EQ(board.Get("gold"), Box(9));
    IBBCache<int>& declared = entry;
    declared.On(Recorder("G"));
    declared.Value(4);
    EXPECT_EQ(store, 4);
    EXPECT_EQ(journal, (Journal{"G:4/9"}));
}

}  // namespace
