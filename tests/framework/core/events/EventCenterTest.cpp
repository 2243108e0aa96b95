/*
 * Checks a centre that calls the handlers subscribed to an event name, with or without a value.
 * Enumeration members are turned into their names, so text and enum forms reach the same list.
 * Most tests change that list from inside a handler, by removing, adding, clearing, emitting again
 * or destroying the centre, and fix who is still called. Probes write their names into a shared
 * journal, and a log capture holds the reports of failing handlers.
 */
#include "framework/core/events/EventCenter.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/reflect/Box.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Journal = std::vector<std::string>;
using Plain = EventCenter<>;
using Handler = Plain::Handler;

enum class StageEvent : int { Async, Init, Start, End, Destroy };
BOOST_DESCRIBE_ENUM(StageEvent, Async, Init, Start, End, Destroy)
enum class RaceEvent : int { Start = 7, Finish };
// Start is 7 here but 2 in StageEvent, so the two can match by name and not by number.
BOOST_DESCRIBE_ENUM(RaceEvent, Start, Finish)

// A named handler that writes its name, then runs its one-shot hook if it has one.
struct Probe {
    Journal* journal;
    std::string name;
    std::function<void()> once = nullptr;  // run after the next call only
    // The hook is taken out before it runs, so a nested emit that reaches this probe again finds
    // none. Without that, a hook that emits the same event would recurse without end.
    void Heard() {
        journal->push_back(name);
        if (once) std::exchange(once, nullptr)();
    }
    // Handlers bound to the same probe compare equal: a second On is ignored and a fresh Bound()
    // is enough for Off. The probe must stay alive where it is while subscribed.
    Handler Bound() { return Handler::Bind<&Probe::Heard>(*this); }
};

class EventCenterTest : public testing::Test {
protected:
    LogCapture log;
    Journal journal;
    Probe a{&journal, "A"}, b{&journal, "B"}, c{&journal, "C"}, d{&journal, "D"};
    Plain ec;
};

TEST_F(EventCenterTest, EmittingANameNobodySubscribedToIsSilent) {
    ec.On("Other", a.Bound());
    ec.Emit("Start");
    ec.EmitQuiet(StageEvent::Start);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventCenterTest, AnEnumerationMemberStandsForItsName) {
    ec.On(StageEvent::Start, a.Bound());
    ec.Emit("Start");
    ec.Emit(RaceEvent::Start);  // another enumeration, the same name
    ec.Emit(StageEvent::End);
    // Two calls: the text and the Start of the other enumeration arrive, End does not.
    EXPECT_EQ(journal, (Journal{"A", "A"}));
    ec.On(static_cast<RaceEvent>(42), b.Bound());  // no member: its decimal text
    ec.Emit("42");
    EXPECT_EQ(journal.back(), "B");
    ec.Off("Start", a.Bound());
    ec.Emit(StageEvent::Start);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(EventCenterTest, OneSubscriptionPerHandlerCalledInOrderOfSubscription) {
    ec.On("Tick", b.Bound());
    ec.On("Tick", a.Bound());
    // Already subscribed, so it is neither added again nor moved behind A.
    ec.On("Tick", b.Bound());
    ec.Listen(true, "Tick", c.Bound());
    ec.Emit("Tick");
    EXPECT_EQ(journal, (Journal{"B", "A", "C"}));
    ec.Off("Tick", b.Bound());
    ec.Listen(false, "Tick", c.Bound());
    ec.Off("Nobody", a.Bound());
    ec.Emit("Tick");
    EXPECT_EQ(journal, (Journal{"B", "A", "C", "A"}));
}

TEST_F(EventCenterTest, EmitAndEmitQuietBehaveTheSameIncludingTheirLogs) {
    using Form = std::function<void(Plain&)>;
    const std::vector<std::pair<const char*, Form>> forms = {
        {"Emit", [](Plain& e) { e.Emit("Hit"); }},
        {"EmitQuiet", [](Plain& e) { e.EmitQuiet("Hit"); }},
        {"Emit enum", [](Plain& e) { e.Emit(RaceEvent::Finish); }},
        {"EmitQuiet enum", [](Plain& e) { e.EmitQuiet(RaceEvent::Finish); }},
    };
    for (const auto& [form, emit] : forms) {
        // A capture per form, so the entry count below covers this round's emit alone.
        LogCapture own;
        journal.clear();
        Plain centre;
        // The enum forms emit RaceEvent::Finish, the others the text Hit, and the handlers must
        // sit under the matching name.
        const std::string name = std::string(form).ends_with("enum") ? "Finish" : "Hit";
        // Subscribed ahead of the probe, so an A in the journal proves that the walk went on after
        // the failure.
        centre.On(name, Handler([] { throw std::runtime_error("handler broke"); }));
        centre.On(name, a.Bound());
        emit(centre);
        EXPECT_EQ(journal, (Journal{"A"})) << form;
        ASSERT_EQ(own.Entries().size(), 2u) << form;
        EXPECT_EQ(own.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(own.Entries()[0].text, "[EventCenter] Emit error with name : " + name) << form;
        EXPECT_EQ(own.Entries()[1].level, LogLevel::Exception);
        EXPECT_EQ(own.Entries()[1].text, "std::runtime_error: handler broke") << form;
    }
}

TEST_F(EventCenterTest, AClearDuringADispatchLeavesTheRestOfThatDispatchCalled) {
    const std::vector<std::pair<const char*, std::function<void(Plain&)>>> clears = {
        {"Clear()", [](Plain& e) { e.Clear(); }},
        {"Clear(name)", [](Plain& e) { e.Clear("Start"); }},
        {"Clear(enum)", [](Plain& e) { e.Clear(RaceEvent::Start); }},
    };
    for (const auto& [form, clear] : clears) {
        journal.clear();
        Plain centre;
        centre.On("Start", a.Bound());
        centre.On("Start", b.Bound());
        centre.On("Start", c.Bound());
        centre.On("Other", d.Bound());
        // The init capture gives the lambda an ordinary reference to clear, which is a structured
        // binding and not a variable of its own.
        a.once = [&centre, &clear = clear] { clear(centre); };
        centre.Emit("Start");
        // Clearing drops the list from the centre but doesn't empty it, so the running walk still
        // reaches B and C. Removing handlers with Off does shorten the list being walked.
        EXPECT_EQ(journal, (Journal{"A", "B", "C"})) << form;
        centre.Emit("Start");  // the name is gone
        EXPECT_EQ(journal.size(), 3u) << form;
    }
}

TEST_F(EventCenterTest, AHandlerSubscribedAfterItsNameWasEmptiedWaitsForTheNextEmit) {
    ec.On("Start", a.Bound());
    ec.On("Start", b.Bound());
    a.once = [&] {
        ec.Off("Start", a.Bound());
        ec.Off("Start", b.Bound());  // the list is empty: the name leaves and this walk ends
        ec.On("Start", c.Bound());   // a new list, not the one being walked
    };
    ec.Emit("Start");
    // B was removed before its turn and C sits in a new list, so this emit calls neither.
    EXPECT_EQ(journal, (Journal{"A"}));
    ec.Emit("Start");
    EXPECT_EQ(journal, (Journal{"A", "C"}));
}

TEST_F(EventCenterTest, AHandlerRemovingItselfOrSubscribingAnotherFollowsTheWalkRules) {
    ec.On("Start", a.Bound());
    ec.On("Start", b.Bound());
    ec.On("Start", c.Bound());
    a.once = [&] { ec.Off("Start", a.Bound()); };
    b.once = [&] { ec.On("Start", d.Bound()); };
    ec.Emit("Start");
    // After a call that changes the number of handlers, the walk stays at the same index. A leaves
    // index 0 to B, which is right; B then adds D, so index 0 is B once more. Its hook is spent,
    // the count holds, and the walk moves on to C and D.
    EXPECT_EQ(journal, (Journal{"A", "B", "B", "C", "D"}));
    journal.clear();
    ec.Emit("Start");
    EXPECT_EQ(journal, (Journal{"B", "C", "D"}));
}

TEST_F(EventCenterTest, ANestedEmitOfTheSameEventRunsToItsEndFirst) {
    ec.On("Start", a.Bound());
    ec.On("Start", b.Bound());
    a.once = [&] { ec.Emit("Start"); };
    ec.Emit("Start");
    // The first A emits again, and that inner walk calls A and B before the outer one goes on to
    // its own B.
    EXPECT_EQ(journal, (Journal{"A", "A", "B", "B"}));
}

TEST_F(EventCenterTest, ADispatchOutlivesTheCentreThatAHandlerDestroyed) {
    auto owned = std::make_unique<Plain>();
    owned->On("Start", a.Bound());
    // Destroys the centre while its Emit is still running; the walk must hold its own share of the
    // list to go on to B.
    owned->On("Start", Handler([&] { owned.reset(); }));
    owned->On("Start", b.Bound());
    owned->Emit("Start");
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(journal, (Journal{"A", "B"}));  // the held list is walked to its end
}

TEST_F(EventCenterTest, AHandlerSubscribingOnEveryCallIsCutWithOneWarning) {
    int fresh = 0;
    // Each call adds a handler, so the count changes each time and the walk would stay at this
    // index for good. After the limit it moves on.
    ec.On("Tick", Handler([&] { ec.On("Tick", Handler([&] { ++fresh; })); }));
    ec.On("Tick", a.Bound());
    ec.Emit("Tick");
    // One new handler came from each repeated call, and each of them is reached once later in the
    // same walk.
    EXPECT_EQ(fresh, Reactive::kWalkRepeatLimit);
    EXPECT_EQ(journal, (Journal{"A"}));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[EventCenter] Emit moved past a handler that changed the number of handlers "
                                        "on each of 10 calls in a row, with name : Tick"}));
}

TEST(EventCenterOfValues, EveryHandlerReceivesTheEmittedValue) {
    EventCenter<engine::Box> boxed;
    EventCenter<int> typed;
    std::vector<int> seen;
    const EventCenter<engine::Box>::Handler fromBox([&](const engine::Box& v) { seen.push_back(v.As<int>()); });
    const EventCenter<int>::Handler fromInt([&](const int& v) { seen.push_back(v); });
    boxed.On(RaceEvent::Finish, fromBox);
    boxed.On("Finish",
             EventCenter<engine::Box>::Handler([&](const engine::Box& v) { seen.push_back(v.As<int>() * 10); }));
    typed.Listen(true, "Day", fromInt);
    typed.On("Day", EventCenter<int>::Handler([&](const int& v) { seen.push_back(-v); }));
    boxed.Emit("Finish", 5);
    typed.EmitQuiet("Day", 3);
    // Finish gives 5 and 5 * 10, Day gives 3 and -3, each in order of subscription.
    EXPECT_EQ(seen, (std::vector<int>{5, 50, 3, -3}));

    LogCapture log;
    boxed.Emit(RaceEvent::Finish, std::string("text"));  // the handlers read it as an int: logged, walk goes on
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"[EventCenter] Emit error with name : Finish",
                                                                    "[EventCenter] Emit error with name : Finish"}));
    // Both handlers fail on the text separately, so there is one error and one exception for each.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

}  // namespace
