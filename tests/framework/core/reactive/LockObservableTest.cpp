/*
 * Tests a gate that keeps an Observable<bool> at one value while at least one holder locks it. Set
 * with the locking value adds the holder given as key, Set with the opposite value releases that
 * holder, and the flag goes back once no holder is left. Handlers subscribed through the gate hear
 * the changes of the flag itself.
 */
#include "framework/core/reactive/LockObservable.h"

#include "framework/core/reactive/Observable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LockObservable, TheValueReturnsOnlyWhenEveryLockerHasReleasedIt) {
    Observable<bool> open(true, "open");
    std::vector<std::string> heard;
    // The first argument is the locking value: here false locks and true releases.
    LockObservable gate(false, open);
    gate.On(Observable<bool>::Handler([&](const bool& nv, const bool&) { heard.push_back(nv ? "true" : "false"); }));
    int shop = 0, tutorial = 0;  // holders lock with their own address
    gate.Set(false, &shop);
    EXPECT_FALSE(gate.Value());
    gate.Set(false, &tutorial);
    gate.Set(false, &shop);  // already holding: still one lock
    gate.Set(true, &shop);
    EXPECT_FALSE(open.Value());
    gate.Set(true, &tutorial);
    EXPECT_TRUE(open.Value());
    EXPECT_EQ(heard, (std::vector<std::string>{"false", "true"}));  // the owner tells only changes
}

TEST(LockObservable, AReleaseByAnUnknownLockerOfAnOpenGateWritesAtOnce) {
    Observable<bool> flag(false);
    LockObservable gate(true, flag);
    gate.Set(false, std::string("never locked"));
    EXPECT_FALSE(flag.Value());
    gate.Set(true, std::string("menu"));
    gate.Set(false, std::string("other"));  // "menu" still holds it
    EXPECT_TRUE(flag.Value());
    gate.Set(false, "menu");  // equal text, the same locker
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(gate.lockRule, true);
}

TEST(LockObservable, SubscriptionsAreTheGatedValues) {
    Observable<bool> flag(false);
    LockObservable gate(true, flag);
    int calls = 0;
    const Observable<bool>::Handler count([&](const bool&, const bool&) { ++calls; });
    gate.OnAndInit(count);
    gate.ListenAndInit(false, count);
    flag.Value(true);
    gate.Listen(true, count);
    flag.Value(false);
    gate.Off(count);
    gate.ClearValue();
    flag.Value(true);
    // One call comes from OnAndInit and one from the write of false. The first write of true finds
    // no subscriber, and the second follows Off.
    EXPECT_EQ(calls, 2);
    gate.ClearAll();
    EXPECT_FALSE(gate.Value());
}

}  // namespace
