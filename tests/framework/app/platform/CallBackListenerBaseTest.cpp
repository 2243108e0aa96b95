/*
 * Creates a receiver through the templated base and sends it messages over the platform's bus,
 * addressed by object name and method name. A message passes two gates, the bus's list of allowed
 * pairs when it is sent and the receiver's own accepted methods when it is delivered. Delivery
 * waits for the next frame, so the tests step once before reading the answers.
 */
#include "framework/app/platform/CallBackListenerBase.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;

// Passes itself as the template argument, so that Create returns this type and the log lines can
// carry its name.
class TestReceiver final : public CallBackListenerBase<TestReceiver> {
public:
    // Maps the message name to a method. Other is left out on purpose, to serve as the method that
    // must stay unreachable.
    TestReceiver() { AcceptMessage("Answer", &TestReceiver::Answer); }
    std::string GAME_OBJECT_NAME() const override { return "GameEntry"; }
    void Answer(const std::string& argument) { answers.push_back(argument); }
    void Other(const std::string& argument) { answers.push_back("other:" + argument); }  // not accepted
    std::vector<std::string> answers;
};

class CallBackListenerBaseTest : public engine::testing::EngineFixture {
protected:
    engine::MessageBus& Bus() { return engine::Platform::Current().Bus(); }
};

TEST_F(CallBackListenerBaseTest, CreateMakesOneRenamedPersistentReceiverThatAnnouncesItsWake) {
    Ref<TestReceiver> r = TestReceiver::Create();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Owner().Name(), "GameEntry");
    // No object is left under the base's own name, so creation ended with the rename and without a
    // spare object.
    EXPECT_FALSE(SceneObject::Find("CallBackListenerBase"));

    const std::vector<std::string> infos = log.Texts(LogLevel::Info);
    ASSERT_FALSE(infos.empty());
    // Matches a line such as "2000/01/02 03:04:05 [TestReceiver] - [Awake]". It has to be the
    // first info entry, so nothing may log at that level before the wake.
    EXPECT_TRUE(
        std::regex_match(infos.front(), std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d \[TestReceiver\] - \[Awake\])")))
        << infos.front();

    // Accepts whatever scene name is asked for, so loading "Next" succeeds without a real scene
    // behind it.
    GetEngine().Scenes().Source([](engine::Scene&) { return true; });
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Next"));
    StepFrames(1);
    EXPECT_TRUE(r);
    EXPECT_EQ(SceneObject::Find("GameEntry"), Ref<SceneObject>(r->Owner()));
}

TEST_F(CallBackListenerBaseTest, ASecondCreateKeepsTheFirstReceiverAndWarns) {
    Ref<TestReceiver> first = TestReceiver::Create();
    Ref<TestReceiver> second = TestReceiver::Create();
    EXPECT_EQ(first, second);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[TestReceiver] Create"));
    // A single persistent root shows that the second call did not leave an extra object behind.
    EXPECT_EQ(GetEngine().Scenes().Persistent().RootCount(), 1u);
}

TEST_F(CallBackListenerBaseTest, OnlyAcceptedMessagesToItsNameAreDelivered) {
    Ref<TestReceiver> r = TestReceiver::Create();
    EXPECT_TRUE(Bus().Send("GameEntry", "Answer", "granted"));
    // An empty argument is a valid message and must reach the method like any other.
    EXPECT_TRUE(Bus().Send("GameEntry", "Answer", ""));
    EXPECT_FALSE(Bus().Send("GameEntry", "Other", "x"));  // not on the allow-list: dropped when sent
    StepFrames(1);
    EXPECT_EQ(r->answers, (std::vector<std::string>{"granted", ""}));

    // A pair that the platform allows but the receiver does not accept still reaches no method.
    Bus().Allow("GameEntry", "Other");
    Bus().Send("GameEntry", "Other", "x");
    StepFrames(1);
    EXPECT_EQ(r->answers.size(), 2u);
}

// The name is matched when the message is delivered. "lost" finds no object called GameEntry in
// its frame and is discarded, so restoring the name later does not bring it back.
TEST_F(CallBackListenerBaseTest, ARenamedReceiverTakesNothingUntilItsNameIsBack) {
    Ref<TestReceiver> r = TestReceiver::Create();
    r->Owner().Name("Elsewhere");
    Bus().Send("GameEntry", "Answer", "lost");
    StepFrames(1);
    r->Owner().Name("GameEntry");
    Bus().Send("GameEntry", "Answer", "found");
    StepFrames(1);
    EXPECT_EQ(r->answers, std::vector<std::string>{"found"});
}

}  // namespace
