/*
 * Tests an array that tells its handlers the index, new value and old value of each element that
 * changes. Probes write what they hear into a shared journal, so one comparison checks the calls,
 * their order and their values, while a log capture collects the failures of handlers. Further
 * tests cover bad indices, storage shared with the caller, nested writes, an overridden Set, and
 * handlers that remove themselves or destroy the array.
 */
#include "framework/core/reactive/ObservableArray.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using IntArray = ObservableArray<int>;
using Handler = IntArray::Handler;
using Journal = std::vector<std::string>;

// A named handler that writes "name:index:new/old".
struct Probe {
    Journal* journal;
    std::string name;
    void Heard(int i, const int& nv, const int& ov) {
        journal->push_back(name + ":" + std::to_string(i) + ":" + std::to_string(nv) + "/" + std::to_string(ov));
    }
    // Each call makes a new handler, but two of them bound to the same probe compare equal. That
    // is why a second On adds nothing and a removal can pass a fresh one.
    Handler Bound() { return Handler::Bind<&Probe::Heard>(*this); }
};

class ObservableArrayTest : public testing::Test {
protected:
    LogCapture log;
    Journal journal;
    Probe a{&journal, "A"}, b{&journal, "B"};
    // Three elements, all starting at 0; the name turns up in the logged error text. Being the
    // last member, the array is destroyed before the probes its handlers point to.
    IntArray array{3, "slots"};
};

TEST_F(ObservableArrayTest, AChangedElementIsDispatchedWithItsIndexAndAnEqualOneIsNot) {
    array.On(a.Bound());
    array.On(b.Bound());
    array.On(a.Bound());  // once only
    array.Set(1, 5);
    EXPECT_EQ(journal, (Journal{"A:1:5/0", "B:1:5/0"}));
    array.Set(1, 5);
    array.QuiteSet(1, 7);
    array.Set(1, 7);  // compared with the quietly stored element
    EXPECT_EQ(journal.size(), 2u);
    array.Item(2, 9);  // the indexer write goes through Set
    EXPECT_EQ(journal.back(), "B:2:9/0");
    EXPECT_EQ(array[1], 7);
    EXPECT_EQ(array.Item(2), 9);
    EXPECT_EQ(array.Length(), 3);
    array.Listen(false, a.Bound());
    array.Set(0, 1);
    EXPECT_EQ(journal.back(), "B:0:1/0");
    // Two calls for the first Set, two for the indexer write, and one for the last Set, which only
    // B still hears.
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(ObservableArrayTest, OnAndInitCallsOnlyTheNewHandlerOncePerElementGuarded) {
    array.QuiteSet(0, 4);
    array.QuiteSet(1, 5);
    array.QuiteSet(2, 6);
    array.On(b.Bound());
    std::vector<int> seen;
    array.ListenAndInit(true, Handler([&](int i, const int& nv, const int& ov) {
                            // Each element is passed as both new and old value, giving triples
                            // such as 1, 5, 5.
                            seen.insert(seen.end(), {i, nv, ov});
                            if (i == 1) throw std::runtime_error("bad element");
                        }));
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 4, 1, 5, 5, 2, 6, 6}));
    EXPECT_TRUE(journal.empty());
    // The throw at index 1 does not stop the walk, and it leaves only the exception entry, without
    // the error line that a failing dispatch adds.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Exception);
    EXPECT_EQ(log.Entries()[0].text, "std::runtime_error: bad element");
}

TEST_F(ObservableArrayTest, AFailingHandlerIsLoggedWithIndexAndValuesAndTheNextRuns) {
    array.On(Handler([](int, const int&, const int&) { throw engine::Usage("refused"); }));
    array.On(a.Bound());
    EXPECT_NO_THROW(array.Set(1, 5));
    EXPECT_EQ(journal, (Journal{"A:1:5/0"}));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"[ObservableArray] Emit error with name : slots, 1 : 0 -> 5"}));
    EXPECT_EQ(log.Texts(LogLevel::Exception), (std::vector<std::string>{"Usage: refused"}));
}

TEST_F(ObservableArrayTest, BadIndicesThrowBeforeAnythingChanges) {
    array.On(a.Bound());
    // With length 3 the valid indices are 0 to 2, so -1 and 3 are the nearest bad ones on either
    // side.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"read -1", [&] { (void)array.Item(-1); }},    {"read 3", [&] { (void)array[3]; }},
        {"write 3", [&] { array.Item(3, 1); }},        {"Set -1", [&] { array.Set(-1, 1); }},
        {"QuiteSet 3", [&] { array.QuiteSet(3, 1); }},
    };
    for (const auto& [name, call] : cases) EXPECT_THROW(call(), engine::IndexOutOfRange) << name;
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(array[0], 0);
    EXPECT_THROW(IntArray(-1), engine::InvalidArgument);
    // A null pointer is refused on construction, so an adopted array has storage from the start.
    EXPECT_THROW(IntArray(std::shared_ptr<std::vector<int>>()), engine::MissingObject);
}

TEST_F(ObservableArrayTest, AnAdoptedArrayIsSharedWithTheCaller) {
    auto data = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    IntArray shared(data, "shared");
    shared.On(a.Bound());
    (*data)[0] = 8;  // written by the caller directly: visible, nobody told
    EXPECT_EQ(shared[0], 8);
    EXPECT_TRUE(journal.empty());
    // The write goes into the caller's vector, and the old value 2 in the journal was read from
    // there too.
    shared.Set(1, 3);
    EXPECT_EQ((*data)[1], 3);
    EXPECT_EQ(journal, (Journal{"A:1:3/2"}));
}

TEST_F(ObservableArrayTest, AHandlerChangingAnotherElementNestsItsDispatch) {
    bool once = true;
    array.On(Handler([&](int i, const int& nv, const int& ov) {
        a.Heard(i, nv, ov);
        // The flag drops before the nested write, so the inner call of this same handler does not
        // write again.
        if (std::exchange(once, false)) array.Set(2, 4);
    }));
    array.On(b.Bound());
    array.Set(0, 1);
    // The inner dispatch for index 2 reaches both handlers before B hears about index 0.
    EXPECT_EQ(journal, (Journal{"A:0:1/0", "A:2:4/0", "B:2:4/0", "B:0:1/0"}));
}

// A subclass in the shape of the persisted array: the base change first, then its own write.
class Mirrored : public IntArray {
public:
    explicit Mirrored(int length) : IntArray(length) {}
    void Set(int i, int t) override {
        // The base call throws on a bad index, so writes receives only indices that were accepted.
        // Handlers have already run when the index is recorded.
        IntArray::Set(i, t);
        writes.push_back(i);
    }
    std::vector<int> writes;
};

TEST_F(ObservableArrayTest, IndexerWritesReachTheOverriddenSet) {
    Mirrored mirrored(2);
    // Writing through the interface type shows that Item(i, value) ends in the virtual Set of the
    // subclass, not in that of the base.
    IObservableArray<int>& declared = mirrored;
    declared.On(a.Bound());
    declared.Item(1, 6);
    EXPECT_EQ(mirrored.writes, (std::vector<int>{1}));
    EXPECT_EQ(journal, (Journal{"A:1:6/0"}));
}

TEST_F(ObservableArrayTest, AHandlerMayRemoveItselfOrDestroyTheArray) {
    auto owned = std::make_unique<IntArray>(2);
    IntArray* raw = owned.get();
    // The lambda refers to the handler it is stored in. This works because it is read only when
    // called, after the initialization has finished.
    const Handler self([&](int, const int&, const int&) {
        journal.push_back("self");
        raw->Off(self);
    });
    raw->On(self);
    raw->On(a.Bound());
    raw->On(Handler([&](int, const int&, const int&) { owned.reset(); }));
    raw->On(b.Bound());
    raw->Set(0, 1);
    // Removing itself does not make the walk skip A. B stays silent because the array is gone
    // before its turn.
    EXPECT_EQ(journal, (Journal{"self", "A:0:1/0"}));
    EXPECT_EQ(owned, nullptr);
}

}  // namespace
