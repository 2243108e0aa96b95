/*
 * Tests a list that reports additions, removals and replaced elements to handlers as index, new
 * value and old value. The fixture starts with "a" and "b" and one recording handler, so a journal
 * entry such as 0:z/a reads as "z replaced a at index 0". The tests also cover an empty list, a
 * list that grows during OnAndInit, failing handlers, storage shared with the caller, and a Pop
 * made from inside a Pop.
 */
#include "framework/core/reactive/ObservableList.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Names = ObservableList<std::string>;
using Handler = Names::Handler;
using Journal = std::vector<std::string>;

class ObservableListTest : public testing::Test {
protected:
    void SetUp() override {
        names.QuiteSetAll({"a", "b"});
        names.On(record);
    }

    // A list with a test-only way to start from given elements.
    struct TestList : Names {
        using Names::Names;
        // Replaces the contents of the vector behind _values directly, so no handler is called.
        // The vector object itself stays the same.
        void QuiteSetAll(std::vector<std::string> values) { *_values = std::move(values); }
    };

    LogCapture log;
    Journal journal;
    TestList names{"names"};
    // Kept as a member so that tests can pass the same handler to Off and On again.
    const Handler record{[this](int i, const std::string& nv, const std::string& ov) {
        journal.push_back(std::to_string(i) + ":" + nv + "/" + ov);
    }};
};

TEST_F(ObservableListTest, AddAndPopAreDispatchedAtTheElementsPosition) {
    names.Add("x");
    EXPECT_EQ(names.Count(), 3);
    EXPECT_EQ(names[2], "x");
    EXPECT_EQ(names.Pop(), "x");
    EXPECT_EQ(names.Count(), 2);
    // The added element appears as the new value and the popped one as the old value, both at
    // index 2. The other side is an empty string.
    EXPECT_EQ(journal, (Journal{"2:x/", "2:/x"}));
}

TEST_F(ObservableListTest, SetNotifiesOnlyAChangeAndQuiteSetNobody) {
    names.Set(0, "a");
    names.QuiteSet(1, "q");
    names.Item(0, "z");
    EXPECT_EQ(names[1], "q");
    // Set with an equal value and QuiteSet leave no entry; the indexer write is the only one
    // heard.
    EXPECT_EQ(journal, (Journal{"0:z/a"}));
}

TEST_F(ObservableListTest, PopOnAnEmptyListThrowsAndChangesNothing) {
    names.Pop();
    names.Pop();
    journal.clear();
    // The throw comes before any dispatch, and the count stays 0 instead of dropping below it.
    EXPECT_THROW(names.Pop(), engine::IndexOutOfRange);
    EXPECT_EQ(names.Count(), 0);
    EXPECT_TRUE(journal.empty());
    names.Add("c");  // the handlers are still there
    EXPECT_EQ(journal, (Journal{"0:c/"}));
    EXPECT_THROW((void)names[1], engine::IndexOutOfRange);
    EXPECT_THROW(names.Set(-1, "n"), engine::IndexOutOfRange);
}

TEST_F(ObservableListTest, OnAndInitReadsTheCountAgainAtEveryStep) {
    std::vector<std::string> seen;
    names.OnAndInit(Handler([&](int i, const std::string& nv, const std::string& ov) {
        seen.push_back(std::to_string(i) + ":" + nv + "/" + ov);
        // The list grows from two elements to three during the first call. A count taken before
        // the walk would have missed "c".
        if (i == 0) names.QuiteSetAll({"a", "b", "c"});
    }));
    EXPECT_EQ(seen, (Journal{"0:a/a", "1:b/b", "2:c/c"}));
    EXPECT_TRUE(journal.empty());  // no other handler is called
}

TEST_F(ObservableListTest, AFailingHandlerIsLoggedWithTheArrayTextAndTheNextRuns) {
    // The recorder is removed and added again so that it stands behind the failing handler and
    // proves that the walk goes on.
    names.Off(record);
    names.On(Handler([](int, const std::string&, const std::string&) { throw std::logic_error("no"); }));
    names.On(record);
    names.Add("x");
    EXPECT_EQ(journal, (Journal{"2:x/"}));
    // A list logs under the array's tag. The two spaces before the arrow enclose the empty old
    // value of an added element.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"[ObservableArray] Emit error with name : names, 2 :  -> x"}));
    EXPECT_EQ(log.Texts(LogLevel::Exception), (std::vector<std::string>{"std::logic_error: no"}));
}

TEST_F(ObservableListTest, AnAdoptedListIsSharedWithTheCaller) {
    auto data = std::make_shared<std::vector<std::string>>();
    Names shared(data);
    shared.On(record);
    data->push_back("direct");  // nobody told
    EXPECT_EQ(shared.Count(), 1);
    shared.Add("told");
    EXPECT_EQ(data->back(), "told");
    // The directly pushed element took index 0 without a call, so the first one reported is at
    // index 1.
    EXPECT_EQ(journal, (Journal{"1:told/"}));
    EXPECT_THROW(Names(std::shared_ptr<std::vector<std::string>>()), engine::MissingObject);
}

TEST_F(ObservableListTest, AHandlerPoppingDuringAPopStillGetsEachElementBack) {
    names.Off(record);
    std::vector<std::string> popped;
    names.On(Handler([&](int, const std::string&, const std::string& ov) {
        // The outer Pop of "b" triggers a nested Pop of "a". The check on ov stops it there, as a
        // third Pop would find the list empty and throw.
        if (ov == "b") popped.push_back(names.Pop());
    }));
    // The outer call still returns its own element, although the nested Pop has emptied the list
    // meanwhile.
    EXPECT_EQ(names.Pop(), "b");
    EXPECT_EQ(popped, (std::vector<std::string>{"a"}));
    EXPECT_EQ(names.Count(), 0);
}

}  // namespace
