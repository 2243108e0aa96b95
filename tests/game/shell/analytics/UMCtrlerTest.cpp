/*
 * Checks the controller that joins the message channel to the analytics SDK. Its constructor
 * starts the SDK from the account and adds one listener, and its destructor takes the listener
 * off, so messages sent between the two become lines in the SDK's file. Each message turns into an
 * event named by its first key, with one attribute whose name is the second key and whose value is
 * the third label.
 */
#include "game/shell/analytics/UMCtrler.h"

#include "tests/game/shell/support/ShellFixture.h"
#include "tests/game/support/AnalyticsEvents.h"
#include "tests/support/EngineFixture.h"
#include "game/shell/analytics/UBDASender.h"
#include "engine/base/Failure.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/PlatformSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::LogLevel;

constexpr const char* kKey = "0a1b2c3d4e5f60718293a4b5";
constexpr const char* kChannel = "umtest-channel";

class UMCtrlerTest : public engine::testing::EngineFixture {
protected:
    // temp is declared before sdk, so the directory exists when the SDK gets its file path and is
    // removed after the SDK is gone.
    UMCtrlerTest() : sdk(temp.Path() / "analytics.jsonl") {}

    TempDir temp;
    engine::AnalyticsSdk sdk;
    engine::AnalyticsSettings account{.appKey = kKey, .channel = kChannel};
};

TEST_F(UMCtrlerTest, StartsTheSdkAndListensOnceOnTheChannelForItsLife) {
    {
        UMCtrler um(sdk, account);
        EXPECT_TRUE(sdk.EncryptEnabled());
        EXPECT_TRUE(sdk.Started());
        EXPECT_EQ(UBDA::Sender::onUbdaEventSend.Count(), 1u);
        // Other code may log as well, so just the lines with the controller's own tag are
        // compared.
        const std::vector<std::string> infos = [&] {
            std::vector<std::string> texts;
            for (const auto& entry : log.Entries())
                if (entry.text.starts_with("[UMCtrler]")) texts.push_back(entry.text);
            return texts;
        }();
        EXPECT_EQ(infos, (std::vector<std::string>{"[UMCtrler][ctor]", "[UMCtrler][ctor][end]"}));
    }
    EXPECT_EQ(UBDA::Sender::onUbdaEventSend.Count(), 0u);
    // Checked after the destructor ran, so its log lines are covered too.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(kChannel), std::string::npos) << entry.text;
    }
}

TEST_F(UMCtrlerTest, EachMessageIsOneEventOfItsGroupWithOneAttributeItemEqualsValueLabel) {
    UMCtrler um(sdk, account);
    const UBDA::Lv3 start("button", "home", "startGame", "按键", "主页", "开始游戏");
    UBDA::Lv2 role("stage", "role", "战斗", "角色");
    start.Send();
    role.Send(std::string("E1001"));
    role.Send(std::string("H1001"));  // the shared message changes only after the event before it was recorded
    role.Send(engine::Box());
    EXPECT_EQ(sdk.Count(), 4u);

    // A fixed message writes its label, 开始游戏, not its key startGame; an empty Box still makes an
    // event, with an empty value.
    EXPECT_EQ(Events(sdk.File()), (std::vector<std::string>{"button home=开始游戏", "stage role=E1001",
                                                            "stage role=H1001", "stage role="}));
    const std::vector<std::string> lines = EventLines(sdk.File());
    EXPECT_EQ(lines[0], R"({"seq":1,"event":"button","attributes":{"home":"开始游戏"}})");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find(kChannel), std::string::npos) << line;
    }
}

TEST_F(UMCtrlerTest, WithoutAKeyItThrowsAndLeavesTheChannelEmpty) {
    EXPECT_THROW(UMCtrler(sdk, engine::AnalyticsSettings{.appKey = "", .channel = kChannel}), engine::Usage);
    // A constructor that throws gets no destructor call, so a listener added before the throw
    // would stay on the channel.
    EXPECT_EQ(UBDA::Sender::onUbdaEventSend.Count(), 0u);
    EXPECT_FALSE(sdk.Started());
}

}  // namespace
}  // namespace Orvane::testing
