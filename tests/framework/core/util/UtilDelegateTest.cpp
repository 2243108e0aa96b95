/*
 * Checks that Conver turns one delegate into another callback type without losing its target.
 * Between equal delegate types the result still compares equal to the source, which is what lets
 * an Event remove a handler by either one.
 */
#include "framework/core/util/UtilDelegate.h"

#include "engine/base/Failure.h"
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST(UtilDelegate, ConverKeepsTheSameHandler) {
    Counter counter;
    auto plain = engine::Delegate<void()>::Bind<&Counter::Hit>(counter);
    engine::Delegate<void()> converted = Util::Delegate::Conver(plain);
    EXPECT_EQ(converted, plain);
    converted();
    EXPECT_EQ(counter.calls, 1);

    engine::Event<> click;
    click += converted;
    click -= plain;  // the original finds the converted one
    EXPECT_EQ(click.Count(), 0u);
    // An empty delegate is refused at conversion, so the failure shows up here and not at a later
    // call.
    EXPECT_THROW(Util::Delegate::Conver(engine::Delegate<void()>()), engine::MissingObject);
}

TEST(UtilDelegate, ConverToAnotherCallbackType) {
    Counter counter;
    auto plain = engine::Delegate<void()>::Bind<&Counter::Hit>(counter);
    auto same = Util::Delegate::Conver<engine::Delegate<void()>>(plain);
    EXPECT_EQ(same, plain);
    auto function = Util::Delegate::Conver<std::function<void()>>(plain);
    function();
    EXPECT_EQ(counter.calls, 1);
    // Arguments and results must pass through the std::function as well: 1 goes in, 2 comes out.
    auto withResult =
        Util::Delegate::Conver<std::function<int(int)>>(engine::Delegate<int(int)>([](int v) { return v + 1; }));
    EXPECT_EQ(withResult(1), 2);
    EXPECT_THROW(Util::Delegate::Conver<std::function<void()>>(engine::Delegate<void()>()), engine::MissingObject);
}

}  // namespace
