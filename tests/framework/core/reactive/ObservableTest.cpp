/*
 * Tests the basic observable value: a write that differs is stored, then each subscribed handler
 * hears the new and the old value in order. Most tests use probes that write "name:new/old" into a
 * journal, so the calls and their order can be compared in one step, and a log capture collects
 * warnings and failures. Beyond plain dispatch, the tests fix what counts as equal, how values
 * look in log text, how feedback loops and growing handler lists are cut off, and what happens
 * when a handler edits the list, writes again or destroys the value.
 */
#include "framework/core/reactive/Observable.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

// A record compared by its fields. The name of the type, with its namespace, is part of a log text
// expected further down.
struct Score {
    int points = 0;
    bool operator==(const Score&) const = default;
};

}  // namespace fixtures

namespace {

using engine::LogCapture;
using engine::LogLevel;
using fixtures::Score;
using IntValue = Observable<int>;
using IntHandler = IntValue::Handler;
using Journal = std::vector<std::string>;

enum class Phase : int { Idle, Run, Done };
// Describes the enumerators so that they can be turned into text; the expected log line has Idle
// and Done, not numbers.
BOOST_DESCRIBE_ENUM(Phase, Idle, Run, Done)

struct Opaque {
    // The type has no ==, so shared pointers to it can only be told apart by the object they point
    // to.
    int points = 0;
};

// A named handler that writes "name:new/old" into a journal, then runs its one-shot hook if it has one.
struct Probe {
    Journal* journal;
    std::string name;
    std::function<void()> once = nullptr;  // run after the next call only
    void Heard(const int& nv, const int& ov) {
        journal->push_back(name + ":" + std::to_string(nv) + "/" + std::to_string(ov));
        // Emptied before the call, so a nested dispatch that reaches this probe does not run the
        // hook a second time.
        if (once) std::exchange(once, nullptr)();
    }
    // Handlers bound to the same probe compare equal, so On, Off and Listen can each be given a
    // fresh one.
    IntHandler Handler() { return IntHandler::Bind<&Probe::Heard>(*this); }
};

class ObservableTest : public testing::Test {
public:  // the edit table reaches the fixture through a reference
    LogCapture log;
    Journal journal;
    Probe a{&journal, "A"}, b{&journal, "B"}, c{&journal, "C"}, d{&journal, "D"};
    IntValue hp{3, "hp"};
};

TEST_F(ObservableTest, ADifferentValueIsStoredThenEveryHandlerHearsItOnceInOrder) {
    int seenInside = 0;
    hp.On(a.Handler());
    // Stands between A and B and reads the value while the dispatch is under way.
    hp.On(IntHandler([&](const int&, const int&) { seenInside = hp.Value(); }));
    hp.On(b.Handler());
    hp.Value(3);
    EXPECT_TRUE(journal.empty());
    hp.Value(2);
    EXPECT_EQ(journal, (Journal{"A:2/3", "B:2/3"}));
    EXPECT_EQ(seenInside, 2);  // stored before the handlers run
    EXPECT_EQ(hp.Value(), 2);
    EXPECT_EQ(hp.Get(), 2);
    EXPECT_TRUE(log.Entries().empty());
}

// Whether a write of `to` over `from` notifies.
template <class T>
bool Notifies(T from, T to) {
    // The starting value is set before anyone subscribes, so the counter sees only the write made
    // through Set.
    Observable<T> value(from);
    int calls = 0;
    value.On(typename Observable<T>::Handler([&](const T&, const T&) { ++calls; }));
    value.Set(to);
    // Exactly one call is required; a write that notified twice would come out as false.
    return calls == 1;
}

TEST(ObservableEquality, DecidesWhetherAWriteNotifies) {
    // NaN is not equal to itself under ==, so a plain comparison would notify on every repeated
    // write of it. The table expects NaN over NaN to stay silent.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float nanf = std::numeric_limits<float>::quiet_NaN();
    auto shared = std::make_shared<Score>(Score{1});
    auto opaque = std::make_shared<Opaque>();
    // Each row runs its write while the table is built, so the loop below only compares results.
    // Records held by shared pointer are compared by == where the type has one, otherwise by
    // identity; an empty pointer equals only another empty one.
    struct Case {
        const char* name;
        bool notifies;
        bool actual;
    } cases[] = {
        {"int equal", false, Notifies(4, 4)},
        {"int different", true, Notifies(4, 5)},
        {"bool", true, Notifies(false, true)},
        {"float NaN over NaN", false, Notifies(nanf, nanf)},
        {"double NaN over NaN", false, Notifies(nan, nan)},
        {"float -0 over 0", false, Notifies(0.0f, -0.0f)},
        {"float number over NaN", true, Notifies(nanf, 1.0f)},
        {"string equal", false, Notifies<std::string>("ab", "ab")},
        {"string different", true, Notifies<std::string>("ab", "abc")},
        {"enum", true, Notifies(Phase::Idle, Phase::Run)},
        {"record by its ==, another object", false, Notifies(shared, std::make_shared<Score>(Score{1}))},
        {"record by its ==, different", true, Notifies(shared, std::make_shared<Score>(Score{2}))},
        {"record without ==, same object", false, Notifies(opaque, opaque)},
        {"record without ==, equal fields", true, Notifies(opaque, std::make_shared<Opaque>())},
        {"none over none", false, Notifies<std::shared_ptr<Score>>(nullptr, nullptr)},
        {"record over none", true, Notifies<std::shared_ptr<Score>>(nullptr, shared)},
        {"none over record", true, Notifies<std::shared_ptr<Score>>(shared, nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.notifies) << c.name;
}

TEST_F(ObservableTest, OnTwiceIsOneSubscriptionAndOneOffEndsIt) {
    hp.On(a.Handler());
    hp.On(a.Handler());
    // Listen(true, ...) counts as On, so this third attempt adds nothing either.
    hp.Listen(true, a.Handler());
    hp.Value(2);
    EXPECT_EQ(journal, (Journal{"A:2/3"}));
    hp.Off(a.Handler());
    hp.Off(b.Handler());  // never subscribed: ignored
    hp.Value(1);
    EXPECT_EQ(journal.size(), 1u);
    hp.Listen(true, b.Handler());
    hp.Listen(false, b.Handler());
    hp.Value(0);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ObservableTest, OnAndInitCallsAtOnceAlsoWhenAlreadySubscribed) {
    hp.On(a.Handler());
    // A is called at once with 3/3 although it is already subscribed, and the next write still
    // reaches it only once.
    hp.OnAndInit(a.Handler());
    hp.ListenAndInit(true, b.Handler());
    EXPECT_EQ(journal, (Journal{"A:3/3", "B:3/3"}));
    hp.Value(4);
    EXPECT_EQ(journal, (Journal{"A:3/3", "B:3/3", "A:4/3", "B:4/3"}));
    // With false this only removes the handler and makes no first call, so the journal grows by
    // just the one entry from B.
    hp.ListenAndInit(false, a.Handler());
    hp.Value(5);
    EXPECT_EQ(journal.back(), "B:5/4");
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(ObservableTest, AFailingOnAndInitIsLoggedAsTheExceptionAloneAndSwallowed) {
    const IntHandler failing([](const int&, const int&) { throw std::runtime_error("init failed"); });
    EXPECT_NO_THROW(hp.OnAndInit(failing));
    // The first call fails outside a dispatch, so there is no error line with name and values.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Exception);
    EXPECT_EQ(log.Entries()[0].text, "std::runtime_error: init failed");
    hp.On(a.Handler());
    hp.Value(2);  // it stayed subscribed, and its failure now comes with the dispatch's text
    EXPECT_EQ(journal, (Journal{"A:2/3"}));
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"[Observable] Emit error with name : hp, 3 -> 2"}));
}

// A handler bound to an engine object that is destroyed before the dispatch.
class Listener : public engine::Object {
public:
    void Heard(const int&, const int&) {}
    // Ends the life of the engine object while the C++ object still exists, so a delegate bound to
    // it can find out that its receiver is gone.
    void Retire() { EndLife(); }
};

TEST_F(ObservableTest, EveryFailingHandlerIsLoggedWithTheValuesAndTheNextOneRuns) {
    Listener gone;
    hp.On(IntHandler([](const int&, const int&) { throw engine::InvalidArgument("boom"); }));
    hp.On(a.Handler());
    hp.On(IntHandler::Bind<&Listener::Heard>(gone));
    // An int carries no message and is no std::exception, which leads to the text "unknown
    // exception".
    hp.On(IntHandler([](const int&, const int&) { throw 7; }));
    hp.On(b.Handler());
    // Retired after subscribing, so the failure arises in the dispatch and not in On.
    gone.Retire();
    EXPECT_NO_THROW(hp.Value(2));
    EXPECT_EQ(journal, (Journal{"A:2/3", "B:2/3"}));
    const std::string text = "[Observable] Emit error with name : hp, 3 -> 2";
    std::vector<std::pair<LogLevel, std::string>> entries;
    for (const auto& e : log.Entries()) entries.emplace_back(e.level, e.text);
    // Each failure gives a pair, the error line and then the exception. All three error lines
    // match because they describe the write and not the handler.
    EXPECT_EQ(entries, (std::vector<std::pair<LogLevel, std::string>>{
                           {LogLevel::Error, text},
                           {LogLevel::Exception, "InvalidArgument: boom"},
                           {LogLevel::Error, text},
                           {LogLevel::Exception, "MissingObject: delegate: its receiver was destroyed"},
                           {LogLevel::Error, text},
                           {LogLevel::Exception, "unknown exception"},
                       }));
}

TEST(ObservableText, ValuesAppearInTheirOrdinaryTextFormAndNoneAsEmpty) {
    LogCapture log;
    const auto fail = [](auto& value) {
        using H = typename std::remove_reference_t<decltype(value)>::Handler;
        // A handler that throws is the means of getting the old and new values into the log as
        // text.
        value.On(H([](const auto&, const auto&) { throw std::runtime_error("x"); }));
    };
    Observable<float> speed(1.5f, "speed");
    // Left without a name, so its error line has nothing between "name : " and the comma.
    Observable<Phase> phase(Phase::Idle);
    Observable<std::shared_ptr<Score>> record(nullptr, "record");
    Observable<bool> flag(false, "flag");
    fail(speed);
    fail(phase);
    fail(record);
    fail(flag);
    // Each write below differs from the starting value, as an equal one would not dispatch and
    // would log nothing.
    speed.Value(std::numeric_limits<float>::quiet_NaN());
    phase.Value(Phase::Done);
    record.Value(std::make_shared<Score>());
    flag.Value(true);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{
                                              "[Observable] Emit error with name : speed, 1.5 -> NaN",
                                              "[Observable] Emit error with name : , Idle -> Done",
                                              "[Observable] Emit error with name : record,  -> fixtures::Score",
                                              "[Observable] Emit error with name : flag, False -> True",
                                          }));
}

TEST_F(ObservableTest, LoopGuardCutsAFeedbackLoopAfterTenInnerDispatches) {
    hp.Value(0);  // dispatches with no handler leave the guard untouched
    hp.Value(-1);
    std::vector<int> seen;
    bool feedback = true;
    hp.On(IntHandler([&](const int& nv, const int&) {
        seen.push_back(nv);
        // Each call writes a new value from inside the dispatch, so without the guard this would
        // recurse without end.
        if (feedback) hp.Value(nv + 1);
    }));
    hp.Value(1);
    // The outer dispatch delivers 1 and ten inner ones deliver 2 to 11. The call with 11 writes
    // 12, which is stored but not told to anyone.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(hp.Value(), 12);  // stored, only its notification was refused
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[Observable][Emit] emit has breaked because loop over 10 times with hp"}));

    // With the feedback off, one more write shows that the guard has started afresh: it is
    // delivered and adds no warning.
    feedback = false;
    seen.clear();
    hp.Value(20);
    EXPECT_EQ(seen, (std::vector<int>{20}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(ObservableTest, LoopGuardCountsDispatchStartsNotDepth) {
    std::vector<int> seen;
    hp.On(IntHandler([&](const int& nv, const int&) {
        seen.push_back(nv);
        if (nv == 100)
            for (int k = 1; k <= 12; ++k) hp.Value(k);  // twelve dispatches in a row, none nested in another
    }));
    hp.Value(100);
    // The writes of 1 to 10 use up the ten inner dispatches although each ends before the next
    // begins.
    EXPECT_EQ(seen, (std::vector<int>{100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(hp.Value(), 12);
    // The writes of 11 and 12 are both refused, and each refusal logs its own warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    // Each value has its own counter.
    IntValue other(0, "other");
    other.On(a.Handler());
    other.Value(1);
    EXPECT_EQ(journal, (Journal{"A:1/0"}));
}

TEST(ObservableLoopGuard, AnUnnamedValueWarnsWithNothingAfterTheText) {
    LogCapture log;
    IntValue v;
    // There is no stop condition here, so the guard alone ends the loop.
    v.On(IntHandler([&](const int& nv, const int&) { v.Value(nv + 1); }));
    v.Value(1);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[Observable][Emit] emit has breaked because loop over 10 times with "}));
}

// One handler edits the subscriptions on its first call; the walk rules decide who is called.
TEST_F(ObservableTest, HandlersEditingTheListDuringADispatch) {
    struct Case {
        const char* name;
        // Selects the probe whose hook makes the edit, and with it the place in the walk where the
        // list changes.
        Probe ObservableTest::* editor;
        std::function<void(ObservableTest&)> edit;
        // The calls expected in the dispatch with the edit, and in the one after it.
        Journal first, second;
    };
    // The expected calls follow one rule: if the number of handlers changed during a call, the
    // walk stays at its index. When A at index 0 removes C, index 0 is visited again and A is
    // called twice. When A removes itself, B has moved to index 0 and is next. When B at index 1
    // removes A, index 1 now holds C, so nobody is skipped or repeated.
    const std::vector<Case> cases = {
        {"removes itself",
         &ObservableTest::a,
         [](ObservableTest& t) { t.hp.Off(t.a.Handler()); },
         {"A:1/0", "B:1/0", "C:1/0"},
         {"B:2/1", "C:2/1"}},
        {"removes one before it",
         &ObservableTest::b,
         [](ObservableTest& t) { t.hp.Off(t.a.Handler()); },
         {"A:1/0", "B:1/0", "C:1/0"},
         {"B:2/1", "C:2/1"}},
        {"removes one after it",
         &ObservableTest::a,
         [](ObservableTest& t) { t.hp.Off(t.c.Handler()); },
         {"A:1/0", "A:1/0", "B:1/0"},
         {"A:2/1", "B:2/1"}},
        {"subscribes another",
         &ObservableTest::a,
         [](ObservableTest& t) { t.hp.On(t.d.Handler()); },
         {"A:1/0", "A:1/0", "B:1/0", "C:1/0", "D:1/0"},
         {"A:2/1", "B:2/1", "C:2/1", "D:2/1"}},
        {"clears the list", &ObservableTest::b, [](ObservableTest& t) { t.hp.ClearListen(); }, {"A:1/0", "B:1/0"}, {}},
    };
    for (const Case& k : cases) {
        // Also puts the value back to 0, so that each case sees the pairs 1/0 and 2/1.
        hp.ClearAll();
        journal.clear();
        hp.On(a.Handler());
        hp.On(b.Handler());
        hp.On(c.Handler());
        (this->*k.editor).once = [this, &k] { k.edit(*this); };
        // The hook fires in this dispatch only; the write of 2 shows the list the edit left
        // behind.
        hp.Value(1);
        EXPECT_EQ(journal, k.first) << k.name;
        journal.clear();
        hp.Value(2);
        EXPECT_EQ(journal, k.second) << k.name;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ObservableTest, ANestedDispatchRunsToItsEndBeforeTheOuterWalkGoesOnWithItsOwnPair) {
    hp.Value(0);
    a.once = [this] { hp.Value(5); };
    hp.On(a.Handler());
    hp.On(b.Handler());
    hp.Value(1);
    // B hears the newer 5/1 before the older 1/0. A handler that needs the current value must read
    // it from hp instead of relying on its last arguments.
    EXPECT_EQ(journal, (Journal{"A:1/0", "A:5/1", "B:5/1", "B:1/0"}));
    EXPECT_EQ(hp.Value(), 5);
}

TEST_F(ObservableTest, ClearingAndQuietWritesNotifyNobody) {
    hp.On(a.Handler());
    hp.QuiteSet(7);
    EXPECT_EQ(hp.Value(), 7);
    hp.Value(7);  // compared with the quietly stored value
    EXPECT_TRUE(journal.empty());
    // Resets the value to 0 but keeps the subscription, as A still hears the write of 1 below.
    hp.ClearValue();
    EXPECT_EQ(hp.Value(), 0);
    EXPECT_TRUE(journal.empty());
    hp.Value(1);
    EXPECT_EQ(journal, (Journal{"A:1/0"}));
    // Drops the handlers as well as the value, so the write of 2 is not heard.
    hp.ClearAll();
    EXPECT_EQ(hp.Value(), 0);
    hp.Value(2);
    EXPECT_EQ(journal.size(), 1u);
}

TEST(ObservableMaking, ConstructorsSetValueAndNameAndNotifyNobody) {
    Observable<bool> flag;
    Observable<std::string> text;
    IntValue plain(4);
    IntValue valueFirst(5, "first");
    IntValue nameFirst("second", 6);
    // With two strings the order decides: the value comes first, then the name.
    Observable<std::string> label("hello", "label");
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(text.Value(), "");
    EXPECT_EQ(plain.Value(), 4);
    EXPECT_EQ(plain.name, "");
    EXPECT_EQ(valueFirst.Value(), 5);
    EXPECT_EQ(valueFirst.name, "first");
    EXPECT_EQ(nameFirst.Value(), 6);
    EXPECT_EQ(nameFirst.name, "second");
    EXPECT_EQ(label.Value(), "hello");
    EXPECT_EQ(label.name, "label");
}

// Subclasses change writes through Set; Value writes reach the override.
class Frozen : public IntValue {
public:
    using IntValue::IntValue;
    // Discards every write, so the value keeps what the constructor gave it and no handler is
    // called.
    void Set(int) override {}
};
class Clamped : public IntValue {
public:
    using IntValue::IntValue;
    // Clamps before the base compares and stores, so handlers hear the clamped value: -5 over 1
    // arrives as 0/1.
    void Set(int value) override { IntValue::Set(value < 0 ? 0 : value); }
    // Writes the stored field directly, past both Set and the handlers.
    void Load(int value) { _value = value; }
};

TEST_F(ObservableTest, ValueWritesGoThroughTheOverriddenSet) {
    Frozen frozen(1);
    Clamped clamped(1, "clamped");
    // Writing through the interface shows that Value(v) reaches the override even when the static
    // type is not the subclass.
    IObservable<int>& declared = clamped;
    frozen.On(a.Handler());
    clamped.On(b.Handler());
    frozen.Value(2);
    declared.Value(-5);
    EXPECT_EQ(frozen.Value(), 1);
    EXPECT_EQ(journal, (Journal{"B:0/1"}));
    clamped.Load(9);  // loads without telling anybody
    EXPECT_EQ(declared.Value(), 9);
    EXPECT_EQ(journal.size(), 1u);
}

// ---- bounded walks: a handler that changes the number of handlers on every call ----

TEST_F(ObservableTest, AHandlerSubscribingOnEveryCallIsCalledTenTimesThenTheWalkMovesOn) {
    int growerCalls = 0, freshCalls = 0;
    hp.On(IntHandler([&](const int&, const int&) {
        ++growerCalls;
        // Each call makes a separate handler, so On appends it instead of taking it for one
        // already subscribed.
        hp.On(IntHandler([&](const int&, const int&) { ++freshCalls; }));
    }));
    hp.On(b.Handler());
    hp.Value(2);
    // The count changes on every call, so the walk would stay at index 0 forever. After ten calls
    // in a row it moves on to B and then to the ten new handlers.
    EXPECT_EQ(growerCalls, 10);
    EXPECT_EQ(freshCalls, 10);  // every handler it made is called once, at the end of the walk
    EXPECT_EQ(journal, (Journal{"B:2/3"}));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[Observable] Emit moved past a handler that changed the number of handlers "
                                        "on each of 10 calls in a row, with name : hp, 3 -> 2"}));
}

TEST_F(ObservableTest, HandlersThatEachSubscribeAnotherEndTheWalkAtItsCallLimit) {
    int calls = 0;
    std::function<void()> spawn;
    // Each handler subscribes one more when called, so there is always another one ahead and the
    // limit of ten calls per handler cannot end the walk by itself. A limit on the whole walk is
    // needed.
    spawn = [&] {
        hp.On(IntHandler([&](const int&, const int&) {
            ++calls;
            spawn();
        }));
    };
    spawn();
    hp.Value(2);
    // One call for the handler present at the start, plus the extra calls that a single walk
    // allows.
    EXPECT_EQ(calls, 1 + Reactive::kWalkExtraCallLimit);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);  // one warning for the whole walk
    EXPECT_EQ(log.Texts(LogLevel::Warning)[0],
              "[Observable] Emit moved past a handler that changed the number of handlers on each of 10 calls in a "
              "row, with name : hp, 3 -> 2");

    // The value still works normally afterwards.
    hp.ClearListen();
    hp.On(a.Handler());
    hp.Value(1);
    // ClearListen removed all the spawned handlers but left the value at 2, so A hears 1/2.
    EXPECT_EQ(journal, (Journal{"A:1/2"}));
}

TEST_F(ObservableTest, OneShotHandlersRemovingThemselvesAreNotCut) {
    int calls = 0;
    std::vector<IntHandler> shots;
    for (int i = 0; i < 50; ++i) {
        shots.emplace_back([&, i](const int&, const int&) {
            ++calls;
            // Looked up by position at call time, so the vector may reallocate while it is being
            // filled. The index is captured by value because i changes.
            hp.Off(shots[static_cast<std::size_t>(i)]);
        });
        hp.On(shots.back());
    }
    hp.Value(2);
    EXPECT_EQ(calls, 50);
    // All fifty calls change the number of handlers, yet none is cut: each removal brings a
    // different handler to the same index, and the list shrinks to nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(ObservableTest, AHandlerMayDestroyTheValueItIsCalledBy) {
    auto owned = std::make_unique<IntValue>(0, "owned");
    // The handler writes through this plain pointer for the nested dispatch, and nothing uses it
    // once owned has been reset.
    IntValue* raw = owned.get();
    raw->On(a.Handler());
    raw->On(IntHandler([&](const int& nv, const int&) {
        if (nv == 1)
            raw->Value(2);  // nested: the value dies inside the inner dispatch
        else
            owned.reset();
    }));
    raw->On(b.Handler());
    // Writing 1 calls A and then the second handler, which writes 2. The inner dispatch calls A
    // again, and then the second handler destroys the value. Both walks, inner and outer, must
    // notice this and stop before they reach B.
    raw->Value(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(journal, (Journal{"A:1/0", "A:2/1"}));  // nobody is called after the value is gone
}

}  // namespace
