#include "engine/platform/AnalyticsSdk.h"

#include "tests/engine/platform/PlatformFixture.h"
#include "engine/reflect/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine::testing {
namespace {

constexpr const char* kKey = "5f9a3c7e-secret-app-key";

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsSdkTest : public PlatformFixture {};

TEST_F(AnalyticsSdkTest, EventsBecomeJsonLinesAndTheKeyGoesNowhere) {
    PlatformSettings settings;
    settings.analytics.appKey = kKey;
    settings.analytics.channel = "dev";
    AnalyticsSdk& sdk = Install(settings).Analytics();
    EXPECT_EQ(sdk.File(), dataDir / "analytics.jsonl");

    sdk.Event("button", {{"home", "开始游戏"}});  // before the start: dropped
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "analytics: event [button] before the start, dropping it"));
    sdk.SetEncryptEnabled(true);
    sdk.Start(Platform::Current().Settings().analytics.appKey, Platform::Current().Settings().analytics.channel);
    sdk.SetLogEnabled(true);
    sdk.Event("button", {{"home", "开始游戏"}});
    sdk.Event("stage", {{"role", "1002"}, {"lineup", "Hunter"}});
    EXPECT_EQ(sdk.Count(), 2u);

    std::vector<std::string> lines = ReadLines(sdk.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"seq":1,"event":"button","attributes":{"home":"开始游戏"},"channel":"dev"})");
    boost::json::value second = JsonParse(lines[1]);
    EXPECT_EQ(second.at("attributes").at("lineup").as_string(), "Hunter");
    for (const std::string& line : lines) EXPECT_EQ(line.find(kKey), std::string::npos);
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "analytics: event [stage] with 2 attribute(s)"));
}

TEST_F(AnalyticsSdkTest, AStartWithoutAKeyRecordsNothing) {
    AnalyticsSdk sdk(dataDir / "events.jsonl");
    sdk.Start("", "dev");
    EXPECT_FALSE(sdk.Started());
    sdk.Event("button", {});
    EXPECT_FALSE(std::filesystem::exists(sdk.File()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics: start without an app key, recording nothing"));

    // A file that can not be written: one error, then silence.
    AnalyticsSdk blocked(dataDir);  // a directory, not a file
    blocked.Start(kKey, "dev");
    blocked.Event("a", {});
    blocked.Event("b", {});
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(blocked.Count(), 0u);
}

}  // namespace
}  // namespace engine::testing
