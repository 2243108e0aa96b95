/*
 * Checks the rules by which named messages reach a receiver: the object and method pair must have
 * been allowed, Send only queues, and delivery comes after a frame's updates. The fixture puts a
 * NoteReceiver on an object called GameEntry; the tests send through the bus, step frames or
 * seconds, and compare the receiver's notes or the log. Since nothing is delivered inside Send, a
 * test has to step before it can see a result.
 */
#include "engine/platform/MessageBus.h"

#include "tests/engine/platform/PlatformFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Sends a message from its Update, to show when delivery happens within the frame.
class UpdateSender : public Behaviour {
public:
    // Has to be set before the first frame is stepped, since LateUpdate writes through it whether
    // or not a send was asked for.
    std::vector<std::string>* journal = nullptr;
    bool send = false;

protected:
    void Update() override {
        if (!send) return;
        // Cleared so that one request gives one message, however many frames follow.
        send = false;
        Platform::Current().Bus().Send("GameEntry", "Ping", "from update");
        journal->push_back("sent");
    }
    void LateUpdate() override { journal->push_back("late update"); }
};

class MessageBusTest : public PlatformFixture {
protected:
    // A reference member must be bound here, so the platform is installed in the initialiser list;
    // the base constructor has already made the data directory.
    MessageBusTest() : bus(Install().Bus()) {
        auto object = SceneObject::Create("GameEntry");
        // Lets the receiver outlive the LoadScene call that one test makes between a send and its
        // delivery.
        GetEngine().Scenes().KeepAcrossLoads(object);
        receiver = object->AddComponent<NoteReceiver>();
        for (const char* method : {"Ping", "Fail", "AdSuccessCallBack"}) bus.Allow("GameEntry", method);
    }

    MessageBus& bus;
    Ref<NoteReceiver> receiver;
};

TEST_F(MessageBusTest, AnUnlistedMethodIsRefusedWithAWarning) {
    EXPECT_FALSE(bus.Send("GameEntry", "PermissionCallBack", "YES"));  // the receiver has it, the list does not
    EXPECT_FALSE(bus.Send("Other", "Ping", ""));
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "platform: message [GameEntry].[PermissionCallBack] is not on the allow-list, dropping it"));
    EXPECT_EQ(bus.Pending(), 0u);
    StepFrames(2);
    EXPECT_TRUE(receiver->received.empty());
}

TEST_F(MessageBusTest, MessagesArriveBetweenFramesInTheOrderSent) {
    std::vector<std::string> journal;
    auto sender = SceneObject::Create("Sender")->AddComponent<UpdateSender>();
    sender->journal = &journal;
    // NoteReceiver calls this after storing the message, so back() is the one just delivered.
    receiver->onReceive = [&] { journal.push_back("received " + receiver->received.back()); };
    bus.Send("GameEntry", "Ping", "1");
    bus.Send("GameEntry", "AdSuccessCallBack", "");
    EXPECT_TRUE(receiver->received.empty());  // queued, never delivered inside Send
    StepFrames(1);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"Ping(1)", "AdSuccessCallBack()"}));

    journal.clear();
    sender->send = true;
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"sent", "late update", "received Ping(from update)"}));
}

TEST_F(MessageBusTest, DeliveryFindsTheObjectByItsNameAtThatMoment) {
    receiver->Owner().Name("GameEntry_Leaving");
    bus.Send("GameEntry", "Ping", "away");
    StepFrames(1);
    EXPECT_TRUE(receiver->received.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "platform: no object [GameEntry] for message [Ping], dropping it"));
    // Restoring the name does not bring back the message dropped above, so the final list holds
    // Ping(back) alone.
    receiver->Owner().Name("GameEntry");
    bus.Send("GameEntry", "Ping", "back");
    GetEngine().Scenes().LoadScene("Untitled");  // kept across loads: still there
    StepFrames(1);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"Ping(back)"}));
}

TEST_F(MessageBusTest, FailingReceiversAndUnknownMethodsAreLoggedAndDeliveryGoesOn) {
    // Without this Send would refuse the message at once, and the case of a receiver that returns
    // false would not be reached.
    bus.Allow("GameEntry", "Unknown");
    bus.Send("GameEntry", "Fail", "");
    bus.Send("GameEntry", "Unknown", "");
    bus.Send("GameEntry", "Ping", "after");
    StepFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "receiver failed"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "platform: [GameEntry] has no receiver for message [Unknown], dropping it"));
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"Ping(after)"}));
}

TEST_F(MessageBusTest, MessagesSentWhileDeliveringWaitForTheNextFrame) {
    receiver->onReceive = [&] {
        // The current message is already counted, so only the first delivery sends again; without
        // the check each delivery would queue another.
        if (receiver->received.size() == 1) bus.Send("GameEntry", "Ping", "second");
    };
    bus.Send("GameEntry", "Ping", "first");
    StepFrames(1);
    EXPECT_EQ(receiver->received.size(), 1u);
    StepFrames(1);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"Ping(first)", "Ping(second)"}));
}

TEST_F(MessageBusTest, DelayedMessagesWaitForRealTime) {
    // Sent in the reverse order of their due times, so the result shows that the delay decides and
    // not the order of the calls.
    bus.SendAfter(0.5, "GameEntry", "Ping", "late");
    bus.SendAfter(0.25, "GameEntry", "Ping", "early");
    Time::TimeScale(0);  // real time goes on while the game is paused
    AdvanceSeconds(0.25);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"Ping(early)"}));
    AdvanceSeconds(0.25);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"Ping(early)", "Ping(late)"}));
    EXPECT_THROW(bus.SendAfter(-1, "GameEntry", "Ping", ""), InvalidArgument);
}

}  // namespace
}  // namespace engine::testing
