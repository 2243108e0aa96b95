#include "engine/platform/PlatformSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/platform/PlatformFixture.h"

namespace engine::testing {
namespace {

constexpr const char* kKey = "5f9a3c7e-secret-app-key";

class PlatformSettingsTest : public PlatformFixture {};

TEST_F(PlatformSettingsTest, SettingsComeFromTheDataDirectoryAndKeysAreNeverLogged) {
    std::ofstream(dataDir / PlatformSettings::kFileName) << R"({
        "ads": {"appId": "5001234", "rewardVideoSlotIds": ["900000001", "900000002"]},
        "analytics": {"appKey": ")" << kKey << R"(", "channel": 7},
        "simulation": {"adOutcome": "LateAnswer", "answerSeconds": 2.5}
    })";
    Platform& platform = Platform::Install({.dataDir = dataDir});
    const PlatformSettings& s = platform.Settings();
    EXPECT_EQ(s.ads.appId, "5001234");
    EXPECT_EQ(s.ads.rewardVideoSlotIds, (std::vector<std::string>{"900000001", "900000002"}));
    EXPECT_EQ(s.analytics.appKey, kKey);
    EXPECT_EQ(s.analytics.channel, "");   // a number where a text belongs: the default, with a warning
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "analytics.channel"));
    EXPECT_EQ(s.simulation.adOutcome, AdOutcome::LateAnswer);
    EXPECT_DOUBLE_EQ(s.simulation.answerSeconds, 2.5);
    EXPECT_EQ(&Platform::Current(), &platform);
    EXPECT_THROW(Platform::Install({.dataDir = dataDir}), Usage);   // one platform per engine

    // Malformed: the defaults, and an error naming the file and the position, not the text.
    std::ofstream(dataDir / "broken.json") << R"({"analytics": {"appKey": ")" << kKey << R"(" "channel": "x"}})";
    PlatformSettings broken = PlatformSettings::Load(dataDir / "broken.json");
    EXPECT_EQ(broken.analytics.appKey, "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json"));
    EXPECT_TRUE(PlatformSettings::Load(dataDir / "absent.json").ads.appId.empty());
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
}

}  // namespace
}  // namespace engine::testing
