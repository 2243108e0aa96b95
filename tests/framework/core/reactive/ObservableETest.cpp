/*
 * Tests an observable whose dispatch works on the handler list as it stood when the dispatch
 * began. A write that differs from the stored value is stored first and then told to each handler
 * in order; edits to the list made by a handler count from the next dispatch. Probes write the
 * calls into a journal, and their one-shot hook lets a test edit the list or write again in the
 * middle of a dispatch.
 */
#include "framework/core/reactive/ObservableE.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Value = ObservableE<int>;
using Handler = Value::Handler;
using Journal = std::vector<std::string>;

struct Probe {
    Journal* journal;
    std::string name;
    std::function<void()> once = nullptr;  // run after the next call only
    void Heard(const int& nv, const int& ov) {
        journal->push_back(name + ":" + std::to_string(nv) + "/" + std::to_string(ov));
        // The hook is taken out before it is called, so a nested dispatch that reaches this probe
        // again does not repeat it.
        if (once) std::exchange(once, nullptr)();
    }
    Handler Bound() { return Handler::Bind<&Probe::Heard>(*this); }
};

class ObservableETest : public testing::Test {
protected:
    LogCapture log;
    Journal journal;
    Probe a{&journal, "A"}, b{&journal, "B"}, c{&journal, "C"};
    Value hp{3, "hp"};
};

TEST_F(ObservableETest, AChangeIsStoredThenToldToEveryHandlerInOrder) {
    int inside = 0;
    hp.On(a.Bound());
    // Reads the value from inside a dispatch, which shows that the new value is stored before
    // handlers run.
    hp.On(Handler([&](const int&, const int&) { inside = hp.Value(); }));
    hp.On(b.Bound());
    hp.Value(3);
    hp.Value(2);
    EXPECT_EQ(journal, (Journal{"A:2/3", "B:2/3"}));
    EXPECT_EQ(inside, 2);
}

TEST_F(ObservableETest, SubscribingAgainMovesTheHandlerToTheEnd) {
    hp.On(a.Bound());
    hp.On(b.Bound());
    // The old entry is dropped and A is appended, so the order becomes B, A without a second call
    // for A.
    hp.On(a.Bound());
    hp.Value(2);
    EXPECT_EQ(journal, (Journal{"B:2/3", "A:2/3"}));
    hp.Off(a.Bound());
    // C was not subscribed, so this removal has no effect.
    hp.Listen(false, c.Bound());
    hp.Value(1);
    EXPECT_EQ(journal.back(), "B:1/2");
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ObservableETest, ChangesToTheListDuringADispatchCountFromTheNextOne) {
    hp.On(a.Bound());
    hp.On(b.Bound());
    hp.On(c.Bound());
    a.once = [&] {
        hp.Off(c.Bound());  // C is still called in this dispatch
        hp.Off(a.Bound());  // removing itself skips nobody
        hp.On(Handler([&](const int&, const int&) { journal.push_back("new"); }));
    };
    hp.Value(2);
    EXPECT_EQ(journal, (Journal{"A:2/3", "B:2/3", "C:2/3"}));
    journal.clear();
    hp.Value(1);
    // The edits show up now: A and C are gone and the handler added last time is called after B.
    EXPECT_EQ(journal, (Journal{"B:1/2", "new"}));
}

TEST_F(ObservableETest, AFailingHandlerIsLoggedAndTheNextRuns) {
    hp.On(Handler([](const int&, const int&) { throw std::runtime_error("bad"); }));
    hp.On(a.Bound());
    EXPECT_NO_THROW(hp.Value(2));
    EXPECT_EQ(journal, (Journal{"A:2/3"}));
    // One failing handler makes two entries: the error line with name and values, then the
    // exception itself.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "[Observable] Emit error with name : hp, 3 -> 2");
    EXPECT_EQ(log.Entries()[1].text, "std::runtime_error: bad");
}

TEST_F(ObservableETest, OnAndInitCallsAtOnceAndSwallowsItsFailure) {
    hp.OnAndInit(a.Bound());
    hp.ListenAndInit(true, Handler([](const int&, const int&) { throw std::runtime_error("init"); }));
    EXPECT_EQ(journal, (Journal{"A:3/3"}));
    EXPECT_EQ(log.Texts(LogLevel::Exception), (std::vector<std::string>{"std::runtime_error: init"}));
    // A failure during the first call logs no error line, unlike one in a dispatch.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ObservableETest, ANestedWriteRunsItsDispatchFirstAndClearingTellsNobody) {
    hp.On(a.Bound());
    hp.On(b.Bound());
    a.once = [&] { hp.Value(9); };
    hp.Value(1);
    // A hears 1/3 and writes 9, which both handlers hear as 9/1. Only then does B hear 1/3, a pair
    // older than the value now stored.
    EXPECT_EQ(journal, (Journal{"A:1/3", "A:9/1", "B:9/1", "B:1/3"}));
    hp.ClearValue();
    EXPECT_EQ(hp.Value(), 0);
    hp.ClearAll();
    hp.Value(5);
    // ClearAll dropped the handlers, so the write of 5 adds nothing to the four entries.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(ObservableETest, AHandlerMayDestroyTheValueItIsCalledBy) {
    auto owned = std::make_unique<Value>(0);
    owned->On(a.Bound());
    // The dispatch is still running when its owner dies, so it may not touch the value afterwards,
    // and B is not called.
    owned->On(Handler([&](const int&, const int&) { owned.reset(); }));
    owned->On(b.Bound());
    owned->Value(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(journal, (Journal{"A:1/0"}));
}

}  // namespace
