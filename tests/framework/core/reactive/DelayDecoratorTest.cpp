/*
 * Checks a decorator that holds back writes to an Observable until the end of the frame and then
 * passes on the last one. Handlers added through it sit on the owner, so each journal entry, new
 * value before old, comes from the owner. StepFrames(1) is what delivers a pending write.
 */
#include "framework/core/reactive/DelayDecorator.h"

#include "tests/support/EngineFixture.h"
#include "framework/core/reactive/Observable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

class DelayDecoratorTest : public engine::testing::EngineFixture {
protected:
    // The lambda reaches the journal only when called, so it may be declared before it.
    const Observable<int>::Handler record{
        [this](const int& nv, const int& ov) { journal.push_back(std::to_string(nv) + "/" + std::to_string(ov)); }};
    Journal journal;
    Observable<int> owner{1, "owner"};
};

TEST_F(DelayDecoratorTest, TheWritesOfOneFrameReachTheOwnerOnceAtItsEnd) {
    DelayDecorator<int> delayed(owner);
    IObservable<int>& declared = delayed;
    declared.On(record);  // the owner's handlers
    declared.Value(2);
    declared.Value(3);
    declared.Value(4);
    EXPECT_EQ(declared.Value(), 4);  // the last value written here
    EXPECT_EQ(owner.Value(), 1);
    EXPECT_TRUE(journal.empty());
    StepFrames(1);
    EXPECT_EQ(owner.Value(), 4);
    EXPECT_EQ(journal, (Journal{"4/1"}));
    StepFrames(1);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(DelayDecoratorTest, StartsFromTheOwnersValueSoAFirstWriteOfTheDefaultIsKept) {
    DelayDecorator<int> delayed(owner);
    EXPECT_EQ(delayed.Value(), 1);
    delayed.OnAndInit(record);
    // The decorator holds 1, so 0 counts as a change and is scheduled.
    delayed.Value(0);
    StepFrames(1);
    EXPECT_EQ(journal, (Journal{"1/1", "0/1"}));
    delayed.Value(0);  // held already: nothing scheduled
    StepFrames(1);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(DelayDecoratorTest, OwnerWritesAreImmediateAndTheOwnerStillComparesAtTheEnd) {
    DelayDecorator<int> delayed(owner);
    delayed.Listen(true, record);
    owner.Value(5);  // direct writes are the owner's own business
    // The decorator still holds 1, so this write is scheduled even though the owner is at 5
    // already.
    delayed.Value(5);
    StepFrames(1);
    EXPECT_EQ(journal, (Journal{"5/1"}));  // the decorator's 5 arrives equal: nobody told again
    // False takes the handler off, and no initial call follows: the write of 6 leaves the journal
    // at one entry.
    delayed.ListenAndInit(false, record);
    delayed.Value(6);
    StepFrames(1);
    EXPECT_EQ(owner.Value(), 6);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(DelayDecoratorTest, ClearingGoesToTheOwnerAndDestroyingDropsAPendingWrite) {
    auto delayed = std::make_unique<DelayDecorator<int>>(owner);
    delayed->On(record);
    // The owner falls back from 1 to 0 without the handler being told.
    delayed->ClearAll();
    EXPECT_EQ(owner.Value(), 0);
    owner.On(record);
    delayed->Off(record);
    delayed->Value(8);
    // The pending 8 goes with the decorator, so the end of the frame neither changes the owner nor
    // logs an exception.
    delayed.reset();
    StepFrames(1);
    EXPECT_EQ(owner.Value(), 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
