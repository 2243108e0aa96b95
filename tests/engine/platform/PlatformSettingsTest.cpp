#include "engine/platform/PlatformSettings.h"

#include "tests/engine/platform/PlatformFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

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
    EXPECT_EQ(s.analytics.channel, "");  // a number where a text belongs: the default, with a warning
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "analytics.channel"));
    EXPECT_EQ(s.simulation.adOutcome, AdOutcome::LateAnswer);
    EXPECT_DOUBLE_EQ(s.simulation.answerSeconds, 2.5);
    EXPECT_EQ(&Platform::Current(), &platform);
    EXPECT_THROW(Platform::Install({.dataDir = dataDir}), Usage);  // one platform per engine

    // Malformed: the defaults, and an error naming the file and the position, not the text.
    std::ofstream(dataDir / "broken.json") << R"({"analytics": {"appKey": ")" << kKey << R"(" "channel": "x"}})";
    PlatformSettings broken = PlatformSettings::Load(dataDir / "broken.json");
    EXPECT_EQ(broken.analytics.appKey, "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json"));
    EXPECT_TRUE(PlatformSettings::Load(dataDir / "absent.json").ads.appId.empty());
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
}

// Points the shipped defaults at another folder for one test.
class SettingsDirScope {
public:
    explicit SettingsDirScope(const std::filesystem::path& dir) {
        ::setenv(PlatformSettings::kSettingsDirVariable, dir.c_str(), 1);
    }
    ~SettingsDirScope() { ::unsetenv(PlatformSettings::kSettingsDirVariable); }
};

TEST_F(PlatformSettingsTest, ADataDirectoryWithoutSettingsUsesTheShippedPlaceholders) {
    ASSERT_TRUE(std::filesystem::exists(PlatformSettings::DefaultsFile())) << PlatformSettings::DefaultsFile();
    const PlatformSettings& s = Platform::Install({.dataDir = dataDir}).Settings();
    const std::regex seven(R"(\d{7})"), nine(R"(\d{9})"), key(R"([0-9a-f]{24})");
    EXPECT_TRUE(std::regex_match(s.ads.appId, seven));
    EXPECT_TRUE(std::regex_match(s.ads.bannerSlotId, nine));
    EXPECT_TRUE(std::regex_match(s.ads.fullScreenVideoSlotId, nine));
    ASSERT_EQ(s.ads.rewardVideoSlotIds.size(), 1u);
    EXPECT_TRUE(std::regex_match(s.ads.rewardVideoSlotIds[0], nine));
    EXPECT_EQ(s.ads.backend, AdBackend::Android);
    EXPECT_EQ(s.ads.permissionAskLimit, 3);
    EXPECT_TRUE(std::regex_match(s.analytics.appKey, key));
    EXPECT_FALSE(s.analytics.channel.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "using the shipped defaults"));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
}

TEST_F(PlatformSettingsTest, TheEnvironmentNamesAnotherDefaultsFolderAndTheDataDirectoryWinsOverIt) {
    const std::filesystem::path other = dataDir / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / PlatformSettings::kFileName)
        << R"({"ads": {"appId": "1112223", "rewardVideoSlotIds": ["1"]}})";
    SettingsDirScope scope(other);
    EXPECT_EQ(PlatformSettings::DefaultsFile(), other / PlatformSettings::kFileName);
    EXPECT_EQ(PlatformSettings::Read(dataDir).ads.appId, "1112223");
    std::ofstream(dataDir / PlatformSettings::kFileName)
        << R"({"ads": {"appId": "4445556", "rewardVideoSlotIds": ["1"]}})";
    EXPECT_EQ(PlatformSettings::Read(dataDir).ads.appId, "4445556");
}

TEST_F(PlatformSettingsTest, RefusedAdValuesAreNamedAndGiveWhatTheGameCanUse) {
    struct Case {
        const char* ads;
        const char* field;  // named in the error; none: no error
        AdBackend backend;
        int limit;
        std::size_t rewardIds;
    };
    const Case cases[] = {
        {R"({"rewardVideoSlotIds": ["900000001"], "backend": "Fake", "permissionAskLimit": 0})", nullptr,
         AdBackend::Fake, 0, 1},
        {R"({"rewardVideoSlotIds": []})", "[ads.rewardVideoSlotIds]", AdBackend::Android, 3, 0},
        {R"({"backend": "Fake"})", "[ads.rewardVideoSlotIds]", AdBackend::Fake, 3, 0},
        {R"({"rewardVideoSlotIds": ["900000001"], "permissionAskLimit": -2})", "[ads.permissionAskLimit]",
         AdBackend::Android, 3, 1},
        {R"({"rewardVideoSlotIds": ["900000001"], "backend": 9})", "[ads.backend]", AdBackend::Android, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        log.Clear();
        std::ofstream(dataDir / "ads.json") << R"({"ads": )" << c.ads << "}";
        const PlatformSettings s = PlatformSettings::Load(dataDir / "ads.json");
        EXPECT_EQ(s.ads.backend, c.backend);
        EXPECT_EQ(s.ads.permissionAskLimit, c.limit);
        EXPECT_EQ(s.ads.rewardVideoSlotIds.size(), c.rewardIds);
        if (c.field)
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.field));
        else
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

}  // namespace
}  // namespace engine::testing
