/*
 * Checks the way of a drag from pointer events to the receivers of InputModule. The event system
 * finds an image, the UIDragInputter on it hands down, move and up to its InputListener, and that
 * calls the subscribed receivers in order. InputListenerTest drives the listener directly, to show
 * what subscribing, unsubscribing and a throwing receiver do. Recorders write into one shared
 * vector, so the order among receivers can be compared as well.
 */
#include "framework/app/input/UIDragInputter.h"

#include "tests/engine/ui/UiFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every notification as "tag.kind(x,y)".
class Recorder : public InputModule::IInputListener {
public:
    // The vector is held by reference, so it must outlive the recorder; the tag tells apart
    // recorders that share it.
    Recorder(std::vector<std::string>& lines, std::string tag) : lines_(lines), tag_(std::move(tag)) {}
    void OnInputDown(Vector2 p) override { Write("down", p); }
    void OnInputUp(Vector2 p) override { Write("up", p); }
    void OnInputMove(Vector2 d) override { Write("move", d); }

private:
    // Whole numbers print without a decimal point, so 20.0f reads "20" in the expected lines.
    void Write(const char* kind, Vector2 v) { lines_.push_back(fmt::format("{}.{}({},{})", tag_, kind, v.x, v.y)); }
    std::vector<std::string>& lines_;
    std::string tag_;
};

class UIDragInputterTest : public engine::testing::UiFixture {
protected:
    UIDragInputterTest() {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::RectTransform& rect = MakeRect("Input", canvas.GetTransform(), {0, 0}, {1, 1}, {}, {0, 0});
        // Alpha 0 makes the image invisible, but it still takes pointer hits, and without a hit
        // the inputter would get no events.
        rect.Owner().AddComponent<engine::Image>()->color = {1, 1, 1, 0};
        source = rect.Owner().AddComponent<InputModule::UIDragInputter>();
        events = &MakeEventSystem();
    }
    // A press, two drag steps and a release, handled at once.
    void PressDragDragRelease() {
        events->PointerDown({600, 300});
        events->PointerMove({620, 300});
        events->PointerMove({620, 330});
        events->PointerUp({620, 330});
        // The calls above only queue their events, which are delivered here in order. The two
        // moves stay separate and are not merged into one step of (20,30).
        events->ProcessInput();
    }

    engine::Ref<InputModule::UIDragInputter> source;
    engine::EventSystem* events = nullptr;
    std::vector<std::string> lines;
};

TEST_F(UIDragInputterTest, PointerEventsReachEveryReceiverInSubscriptionOrder) {
    Recorder a(lines, "a"), b(lines, "b");
    source->listener().Listen(true, a);
    source->listener().Listen(true, b);
    PressDragDragRelease();
    // Down and up carry positions, a move the step since the last event: x from 600 to 620 gives
    // (20,0), y from 300 to 330 gives (0,30). Each event reaches both receivers before the next
    // one begins.
    EXPECT_THAT(lines, ElementsAre("a.down(600,300)", "b.down(600,300)", "a.move(20,0)", "b.move(20,0)", "a.move(0,30)",
                                   "b.move(0,30)", "a.up(620,330)", "b.up(620,330)"));
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), IsEmpty());
}

TEST_F(UIDragInputterTest, WithNoReceiverPointerEventsDoNothing) {
    PressDragDragRelease();
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), IsEmpty());
}

class InputListenerTest : public ::testing::Test {
protected:
    InputModule::InputListener listener;
    std::vector<std::string> lines;
};

TEST_F(InputListenerTest, UnsubscribingAlwaysEndsWithAnUpAtTheOrigin) {
    Recorder a(lines, "a"), never(lines, "never");
    listener.Listen(true, a);
    listener.OnInputDown({5, 6});
    // The closing up keeps a receiver that is cut off in mid-drag from believing that the pointer
    // is still down.
    listener.Listen(false, a);
    // Whether the receiver was subscribed is not checked first, so even this one gets its up.
    listener.Listen(false, never);
    listener.OnInputMove({1, 1});
    EXPECT_THAT(lines, ElementsAre("a.down(5,6)", "a.up(0,0)", "never.up(0,0)"));
    EXPECT_EQ(listener.onInputDown.Count(), 0u);
}

TEST_F(InputListenerTest, TwiceSubscribedIsToldTwiceAndOneUnsubscriptionLeavesOne) {
    Recorder a(lines, "a"), b(lines, "b");
    listener.Listen(true, a);
    listener.Listen(true, b);
    // Subscriptions are a list, not a set: this adds a second entry, and the order becomes a, b,
    // a.
    listener.Listen(true, a);
    listener.OnInputMove({1, 2});
    EXPECT_THAT(lines, ElementsAre("a.move(1,2)", "b.move(1,2)", "a.move(1,2)"));
    lines.clear();
    listener.Listen(false, a);  // takes the last a: a then b remain
    listener.OnInputUp({3, 4});
    // The first up comes from unsubscribing, at the origin; the other two are the real up, told to
    // the remaining a and b.
    EXPECT_THAT(lines, ElementsAre("a.up(0,0)", "a.up(3,4)", "b.up(3,4)"));
}

// Handlers are called without a guard: a failure stops the raise and reaches the caller.
class Failing : public InputModule::IInputListener {
public:
    void OnInputDown(Vector2) override { throw std::runtime_error("receiver broke"); }
    void OnInputUp(Vector2) override {}
    void OnInputMove(Vector2) override {}
};

TEST_F(InputListenerTest, AFailingReceiverStopsTheRaiseAndReachesTheCaller) {
    Failing f;
    Recorder b(lines, "b");
    // The failing receiver must come first: its exception then leaves the raise before b has its
    // turn. In the other order b would have noted the down.
    listener.Listen(true, f);
    listener.Listen(true, b);
    EXPECT_THROW(listener.OnInputDown({1, 1}), std::runtime_error);
    EXPECT_THAT(lines, IsEmpty());
}

}  // namespace
