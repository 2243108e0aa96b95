/*
 * Checks the subscriber list of Event: the order of calls, which entry a removal takes, and what
 * happens when handlers change the list, throw or outlive their object. Probes and lambdas write
 * to the fixture's journal, so its contents show who was called and in what order.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// A named subscriber that writes its name into a shared journal when called.
struct Probe {
    std::vector<std::string>* journal;
    std::string name;
    void On(int) { journal->push_back(name); }
    // Handlers bound to the same method of the same Probe compare equal, so a test can remove a
    // subscription with a freshly made handler.
    Event<int>::Handler Handler() { return Event<int>::Handler::Bind<&Probe::On>(*this); }
};

class EventTest : public testing::Test {
protected:
    std::vector<std::string> journal;
    Probe a{&journal, "a"}, b{&journal, "b"}, c{&journal, "c"};
    Event<int> event;
};

TEST_F(EventTest, RaisesInOrderOfSubscriptionAndTwiceForADuplicate) {
    event += a.Handler();
    event += b.Handler();
    event += a.Handler();
    event.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(EventTest, RemoveTakesTheLastEqualEntry) {
    event.Add(a.Handler());
    event.Add(b.Handler());
    event.Add(a.Handler());
    // Of a, b, a the last one goes, leaving a, b; taking the first match would leave b, a.
    event.Remove(a.Handler());
    event.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventTest, RemoveFindsOnlyTheSameHandler) {
    auto body = [this](int) { journal.push_back("lambda"); };
    // A wrapped lambda equals only copies of its own handler, so whoever wants to unsubscribe it
    // later must keep that handler.
    const Event<int>::Handler kept(body);
    event += kept;
    event += c.Handler();
    event -= Event<int>::Handler(body);  // a new wrap is another handler
    event -= b.Handler();                // never added
    event -= Event<int>::Handler();
    EXPECT_EQ(event.Count(), 2u);
    event -= kept;
    event.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c"}));
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectAtTheNext) {
    // Declared before it is assigned because the lambda captures it by reference and needs it to
    // name its own subscription.
    Event<int>::Handler self;
    self = Event<int>::Handler([&](int) {
        journal.push_back("self");
        event.Remove(self);         // removes itself
        event.Remove(c.Handler());  // and a later subscriber
        event.Add(b.Handler());     // and adds one
    });
    event += a.Handler();
    event += self;
    event += c.Handler();
    event.Raise(1);
    // The raise works through the list as it stood at the start, so c is still called although
    // removed, and b is not called yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "self", "c"}));
    journal.clear();
    event.Raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventTest, ClearDuringARaiseLetsTheRaiseFinish) {
    event += Event<int>::Handler([&](int) { event.Clear(); });
    event += a.Handler();
    event.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventTest, FailingSubscriberStopsTheRaise) {
    // The throw cuts the raise off before c, yet the list keeps all three entries.
    event += a.Handler();
    event += Event<int>::Handler([](int v) { throw std::runtime_error("boom " + std::to_string(v)); });
    event += c.Handler();
    try {
        event.Raise(7);
        FAIL() << "the failure must reach the caller";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "boom 7");
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(EventTest, DestroyedSubscriberFailsTheRaise) {
    // Deriving from Object is what lets the handler notice that its target is gone and throw
    // instead of calling into freed memory.
    struct Mortal : Object {
        void On(int) {}
    };
    auto mortal = std::make_unique<Mortal>();
    event += Event<int>::Handler::Bind<&Mortal::On>(*mortal);
    mortal.reset();
    EXPECT_THROW(event.Raise(1), MissingObject);
}

TEST_F(EventTest, CopiesAreIndependent) {
    event += a.Handler();
    Event<int> copy = event;
    copy += b.Handler();
    event.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    EXPECT_EQ(copy.Count(), 2u);
}

}  // namespace
}  // namespace engine
