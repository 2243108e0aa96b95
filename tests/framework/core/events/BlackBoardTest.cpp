/*
 * Checks a board of named values that tells a key's handlers about each change. Set compares the
 * new value with the stored one, stores it if it differs and then calls the handlers in order of
 * subscription with new and old value. Handlers may fail, leave or write to the board while being
 * called, and the tests fix what the others then hear. The last test repeats the basics for a
 * board of plain ints.
 */
#include "framework/core/events/BlackBoard.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/reflect/Box.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Box;
using engine::LogCapture;
using engine::LogLevel;
using Board = BlackBoard<>;
using Handler = Board::Handler;
using Journal = std::vector<std::string>;

class BlackBoardTest : public testing::Test {
protected:
    // Writes label:new/old; a none value prints as empty text, so a first write of 3 reads A:3/.
    Handler Recorder(std::string label) {
        return Handler([this, label](const Box& nv, const Box& ov) {
            journal.push_back(label + ":" + nv.ToText() + "/" + ov.ToText());
        });
    }

    LogCapture log;
    Journal journal;
    Board board;
    // Kept as members so that the same handler can be passed again to On, Off and Listen, which
    // have to recognise it.
    const Handler a = Recorder("A");
    const Handler b = Recorder("B");
};

TEST_F(BlackBoardTest, AChangedValueIsStoredThenTheKeysHandlersHearIt) {
    board.On("hp", a);
    board.On("hp", b);
    board.On("hp", a);  // once only
    board.On("mp", Recorder("M"));
    board.Set("hp", 3);
    EXPECT_EQ(board.Get("hp"), Box(3));
    EXPECT_EQ(journal, (Journal{"A:3/", "B:3/"}));
    // Equal to the stored value, so nobody is called.
    board.Set("hp", 3);
    EXPECT_EQ(journal.size(), 2u);
    board.Set("hp", 4);
    EXPECT_EQ(journal, (Journal{"A:3/", "B:3/", "A:4/3", "B:4/3"}));
}

TEST_F(BlackBoardTest, WritingNoneOnAKeyWithoutAValueStoresNothing) {
    board.On("hp", a);
    board.Set("hp", Box());
    EXPECT_TRUE(board.Get("hp").IsNone());
    EXPECT_TRUE(board.Get("never").IsNone());
    EXPECT_TRUE(journal.empty());
    board.Set("hp", 1);
    board.Set("hp", Box());  // a value back to none is a change
    // The none written first left no trace, while clearing the 1 is told with an empty new value.
    EXPECT_EQ(journal, (Journal{"A:1/", "A:/1"}));
}

TEST_F(BlackBoardTest, ValuesCompareByTheirOwnEquality) {
    board.On("v", a);
    board.Set("v", 2.5f);
    board.Set("v", 2.5f);
    board.Set("v", std::string("x"));
    board.Set("v", "x");  // a text literal is stored as the same text
    board.Set("v", 3);
    board.Set("v", static_cast<long long>(3));  // another type is another value
    // The repeated 2.5 and x are missing because they were equal. The last entry goes from int 3
    // to long long 3, which print alike but differ in type.
    EXPECT_EQ(journal, (Journal{"A:2.5/", "A:x/2.5", "A:3/x", "A:3/3"}));
}

TEST_F(BlackBoardTest, OnAndInitCallsWithTheCurrentEntryAndIsNotGuarded) {
    board.OnAndInit("hp", a);
    board.Set("mp", 7);
    board.ListenAndInit(true, "mp", b);
    // The key hp has no value yet, so its first call gets none twice; mp is passed as 7 for both
    // new and old.
    EXPECT_EQ(journal, (Journal{"A:/", "B:7/7"}));
    const Handler failing([](const Box&, const Box&) { throw engine::Usage("init"); });
    // The initial call runs outside the guard that Set puts around handlers, so the exception
    // reaches the subscriber.
    EXPECT_THROW(board.OnAndInit("hp", failing), engine::Usage);
    board.Set("hp", 1);  // it was subscribed before it failed
    // In a normal dispatch the same failure is caught and logged. The old value is none, hence the
    // gap before the arrow.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"[BlackBoard] Emit error with name : hp,  -> 1"}));
}

TEST_F(BlackBoardTest, AFailingHandlerIsLoggedWithKeyAndValuesAndTheNextRuns) {
    board.Set("hp", 3);
    board.On("hp", Handler([](const Box&, const Box&) { throw std::runtime_error("broken"); }));
    board.On("hp", a);
    EXPECT_NO_THROW(board.Set("hp", 4));
    EXPECT_EQ(journal, (Journal{"A:4/3"}));
    // Two entries per failure: first the key with its change, then the exception itself.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "[BlackBoard] Emit error with name : hp, 3 -> 4");
    EXPECT_EQ(log.Entries()[1].level, LogLevel::Exception);
    EXPECT_EQ(log.Entries()[1].text, "std::runtime_error: broken");
}

TEST_F(BlackBoardTest, OffAndListenRemoveOnlyThatHandler) {
    board.On("hp", a);
    board.Listen(true, "hp", b);
    board.Off("hp", a);
    // Removing from a key that was never used does nothing.
    board.Off("nobody", a);
    board.Set("hp", 1);
    board.Listen(false, "hp", b);
    // With false the handler is removed and gets no initial call.
    board.ListenAndInit(false, "hp", a);
    board.Set("hp", 2);
    EXPECT_EQ(journal, (Journal{"B:1/"}));
}

TEST_F(BlackBoardTest, AHandlerSettingTheBoardNestsItsDispatchAndOneRemovingItselfIsFollowed) {
    bool once = true;
    const Handler writer([&](const Box& nv, const Box&) {
        journal.push_back("W:" + nv.ToText());
        // The flag limits the write to the first call, so the nested dispatch goes through this
        // handler without starting another.
        if (std::exchange(once, false)) board.Set("hp", 10);
    });
    const Handler leaver([&](const Box& nv, const Box&) {
        journal.push_back("L:" + nv.ToText());
        // The handler refers to itself by reference, so the variable has to stay in scope while
        // the board can still call it.
        board.Off("hp", leaver);
    });
    board.On("hp", leaver);
    board.On("hp", writer);
    board.On("hp", a);
    board.Set("hp", 1);
    // L hears 1 and leaves, and W still gets its turn. W sets 10, whose dispatch runs to its end
    // (W:10, A:10/1) before the first one resumes with A:1/. So A hears the older change last,
    // although the board holds 10.
    EXPECT_EQ(journal, (Journal{"L:1", "W:1", "W:10", "A:10/1", "A:1/"}));
    EXPECT_EQ(board.Get("hp"), Box(10));
}

TEST(TypedBlackBoard, HoldsOneTypeWithItsDefault) {
    BlackBoard<int> counts;
    std::vector<int> seen;
    counts.On("kills",
              BlackBoard<int>::Handler([&](const int& nv, const int& ov) { seen.insert(seen.end(), {nv, ov}); }));
    // For a typed board the type's default plays the part of none: writing 0 to an unset int key
    // is no change.
    counts.Set("kills", 0);  // the default on a key without a value: nothing
    counts.Set("kills", 2);
    EXPECT_EQ(counts.Get("kills"), 2);
    EXPECT_EQ(counts.Get("deaths"), 0);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

}  // namespace
