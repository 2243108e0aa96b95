/*
 * Drives analytics senders against the static event they share, onUbdaEventSend, and checks which
 * texts reach a listener. A fixed Lv3 message is complete at construction, while an Lv2 sender
 * gets its third level from the value given to Send, before the listeners run. The fixture's
 * handler copies each message it hears into a list, so later sends through the same sender can't
 * alter what was seen. Because the event outlives a test, a handler added with Listen(true) has to
 * be taken off with Listen(false) before the next test starts.
 */
#include "game/shell/analytics/UBDASender.h"

#include "tests/support/EngineFixture.h"
#include "engine/base/Failure.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UBDA {
namespace {

using engine::LogLevel;

// Described with Boost so that a boxed member can be turned into its name: Side::Hunter is sent as
// "Hunter", not as 1.
enum class Side : int { Escaper = 0, Hunter = 1 };
BOOST_DESCRIBE_ENUM(Side, Escaper, Hunter)

// The channel's listener of a test: every message as it was at its send.
class UBDASenderTest : public engine::testing::EngineFixture {
protected:
    // The event is static, so a handler left behind would be called with a dead fixture; the count
    // of 0 catches that at the start.
    UBDASenderTest() { EXPECT_EQ(Sender::onUbdaEventSend.Count(), 0u) << "an earlier test left a listener"; }
    // Runs before seen and record are destroyed, so no later send can reach them. Tests that never
    // listened get here too, so removing an absent handler has to be harmless.
    ~UBDASenderTest() override { Sender::Listen(false, record); }

    std::vector<Msg> seen;
    Sender::Handler record{[this](const Msg& msg) { seen.push_back(msg); }};
};

TEST_F(UBDASenderTest, TheMessageHasSixTextsKeysAndLabelsOfThreeLevelsInThisOrder) {
    std::vector<std::string> names;
    boost::mp11::mp_for_each<boost::describe::describe_members<Msg, boost::describe::mod_public>>(
        [&](auto member) { names.emplace_back(member.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"lv1e", "lv1c", "lv2e", "lv2c", "lv3e", "lv3c"}));

    // The fixed kind takes the keys first, then the labels.
    const Lv3 fixed("button", "home", "startGame", "按键", "主页", "开始游戏");
    EXPECT_EQ(fixed.msg, (Msg{.lv1e = "button",
                              .lv1c = "按键",
                              .lv2e = "home",
                              .lv2c = "主页",
                              .lv3e = "startGame",
                              .lv3c = "开始游戏"}));
    // The valued kind has no third level until it is sent.
    const Lv2 valued("stage", "role", "战斗", "角色");
    EXPECT_EQ(valued.msg,
              (Msg{.lv1e = "stage", .lv1c = "战斗", .lv2e = "role", .lv2c = "角色", .lv3e = "", .lv3c = ""}));
}

TEST_F(UBDASenderTest, AFixedSenderSendsItsMessageToEveryListenerAndNothingWithoutOne) {
    const Lv3 fixed("button", "home", "startGame", "按键", "主页", "开始游戏");
    fixed.Send();  // nobody listens: dropped, no error
    EXPECT_TRUE(log.Entries().empty());

    Sender::Listen(true, record);
    fixed.Send();
    fixed.Send();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], fixed.msg);

    Sender::Listen(false, record);
    EXPECT_EQ(Sender::onUbdaEventSend.Count(), 0u);
    fixed.Send();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UBDASenderTest, AValuedSenderSetsBothThirdLevelsToTheValuesTextAtEachSend) {
    Sender::Listen(true, record);
    Lv2 valued("stage", "role", "战斗", "角色");
    struct Case {
        engine::Box value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {std::string("E1001"), "E1001"}, {engine::Box(), ""}, {Side::Hunter, "Hunter"}, {std::int32_t{1003}, "1003"},
        {"疾跑,火箭筒", "疾跑,火箭筒"},
    };
    // One sender serves the five values in turn: text passes as it is, an empty Box gives "", the
    // number 1003 gives "1003".
    for (const Case& c : cases) valued.Send(c.value);
    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(seen[i].lv3e, cases[i].text) << i;
        EXPECT_EQ(seen[i].lv3c, cases[i].text) << i << ": each send is seen with its own value";
        EXPECT_EQ(seen[i].lv2e, "role");
    }
    EXPECT_EQ(valued.msg.lv3c, "疾跑,火箭筒") << "the sender keeps the last value";
}

TEST_F(UBDASenderTest, AFailingListenerIsLoggedAndEndsThatSendOnly) {
    Sender::Handler failing([](const Msg&) { throw engine::InvalidArgument("analytics listener broke"); });
    Sender::Listen(true, failing);
    // Added after failing, so it is called after it; the throw ends the send before record's turn.
    Sender::Listen(true, record);
    const Lv3 fixed("guide", "button", "skip", "新手引导", "按键", "跳过");
    fixed.Send();
    EXPECT_TRUE(seen.empty()) << "the send is over at the failure";
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "analytics listener broke"));

    // Also needed for the next test, whose fixture expects an event without listeners.
    Sender::Listen(false, failing);
    fixed.Send();
    EXPECT_EQ(seen.size(), 1u) << "the sender goes on";
}

TEST_F(UBDASenderTest, AnErrorMessageIsNewAndCarriesItsTextsAsKeysAndLabels) {
    Sender::Listen(true, record);
    Sender::SendError("no role");
    Sender::SendError("stage", "no role");
    // With one text the second level stays "Error" and the text goes to the third; with two, the
    // first text takes the second level.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(
        seen[0],
        (Msg{
            .lv1e = "Error", .lv1c = "Error", .lv2e = "Error", .lv2c = "Error", .lv3e = "no role", .lv3c = "no role"}));
    EXPECT_EQ(
        seen[1],
        (Msg{
            .lv1e = "Error", .lv1c = "Error", .lv2e = "stage", .lv2c = "stage", .lv3e = "no role", .lv3c = "no role"}));
}

}  // namespace
}  // namespace UBDA
