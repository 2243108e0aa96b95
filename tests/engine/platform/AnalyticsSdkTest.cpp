/*
 * Checks that analytics events end up as one JSON object per line in a local file, by reading that
 * file back and by looking through the captured log. An AnalyticsSdk takes events only after a
 * start with a key; earlier ones, and those it can't write, are not counted. Some tests use the
 * instance owned by the installed platform, others make their own on a path under dataDir, which
 * allows a second instance to continue an existing file.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "tests/engine/platform/PlatformFixture.h"
#include "engine/reflect/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine::testing {
namespace {

// The key and the channel are distinctive strings, so a plain text search of the file and the log
// can't match them by chance.
constexpr const char* kKey = "5f9a3c7e-secret-app-key";
constexpr const char* kChannel = "chan-42x";

// A last line without a newline still counts as a line, and a file that can't be opened gives an
// empty list.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsSdkTest : public PlatformFixture {};

TEST_F(AnalyticsSdkTest, EventsBecomeJsonLinesAndTheKeyAndChannelGoNowhere) {
    PlatformSettings settings;
    settings.analytics.appKey = kKey;
    settings.analytics.channel = kChannel;
    AnalyticsSdk& sdk = Install(settings).Analytics();
    EXPECT_EQ(sdk.File(), dataDir / "analytics.jsonl");

    sdk.Event("button", {{"home", "开始游戏"}});  // before the start: dropped
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "analytics: event [button] before the start, dropping it"));
    // The lines are still compared as plain JSON below, so this switch must not change what the
    // file holds.
    sdk.SetEncryptEnabled(true);
    sdk.Start(Platform::Current().Settings().analytics.appKey, Platform::Current().Settings().analytics.channel);
    sdk.SetLogEnabled(true);
    sdk.Event("button", {{"home", "开始游戏"}});
    sdk.Event("stage", {{"role", "1002"}, {"lineup", "Hunter"}});
    // Two and not three: the event dropped before the start is not counted and uses up no sequence
    // number, so the first recorded line has seq 1.
    EXPECT_EQ(sdk.Count(), 2u);

    std::vector<std::string> lines = ReadLines(sdk.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"seq":1,"event":"button","attributes":{"home":"开始游戏"}})");
    boost::json::value second = JsonParse(lines[1]);
    EXPECT_EQ(second.at("attributes").at("lineup").as_string(), "Hunter");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(kKey), std::string::npos);
        EXPECT_EQ(line.find(kChannel), std::string::npos);
    }
    // The log is searched too, at every level, since a message that quotes the settings would give
    // the key away just as the file would.
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(kChannel), std::string::npos) << entry.text;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "analytics: event [stage] with 2 attribute(s)"));
}

TEST_F(AnalyticsSdkTest, AStartWithoutAKeyRecordsNothing) {
    AnalyticsSdk sdk(dataDir / "events.jsonl");
    sdk.Start("", "dev");
    EXPECT_FALSE(sdk.Started());
    sdk.Event("button", {});
    // Neither the refused start nor the event after it may create the file.
    EXPECT_FALSE(std::filesystem::exists(sdk.File()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics: start without an app key, recording nothing"));

    // A file that can not be written: one error, then silence.
    AnalyticsSdk blocked(dataDir);  // a directory, not a file
    blocked.Start(kKey, "dev");
    blocked.Event("a", {});
    blocked.Event("b", {});
    // The total for both instances: one error from the start without a key and one from the
    // blocked file, although two events were sent to it.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(blocked.Count(), 0u);
}

TEST_F(AnalyticsSdkTest, EachEventIsOnDiskWhenItsCallReturns) {
    AnalyticsSdk sdk(dataDir / "events.jsonl");
    sdk.Start(kKey, kChannel);
    for (int i = 1; i <= 3; ++i) {
        sdk.Event("stage", {{"role", "E1001"}});
        // The file is read through a second stream while the sdk still has its own state, so an
        // event held back in a buffer would make the count fall short.
        EXPECT_EQ(ReadLines(sdk.File()).size(), static_cast<std::size_t>(i)) << "appended and flushed, event " << i;
    }
    // A later run appends to what the earlier one left.
    AnalyticsSdk next(sdk.File());
    next.Start(kKey, kChannel);
    next.Event("button", {{"home", "开始游戏"}});
    std::vector<std::string> lines = ReadLines(sdk.File());
    ASSERT_EQ(lines.size(), 4u);
    // The sequence belongs to the instance and not to the file: this is the fourth line, and it
    // has seq 1 again.
    EXPECT_EQ(lines[3], R"({"seq":1,"event":"button","attributes":{"home":"开始游戏"}})");
}

TEST_F(AnalyticsSdkTest, AFileEndingInACutLineLogsOneErrorAndKeepsEveryNewLineWhole) {
    const std::filesystem::path file = dataDir / "events.jsonl";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the sdk looks at it. Binary mode keeps the newline a single byte on every platform.
    std::ofstream(file, std::ios::binary) << R"({"seq":1,"event":"button","attributes":{"home":"开始游戏"}})" << '\n'
                                          << R"({"seq":2,"event":"sta)";  // the earlier run stopped mid-line
    AnalyticsSdk sdk(file);
    sdk.Start(kKey, kChannel);
    sdk.Event("stage", {{"role", "E1001"}});
    sdk.Event("stage", {{"roleSkin", "1002"}});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ends in a cut line, the next event starts a new line"));
    EXPECT_EQ(sdk.Count(), 2u);

    std::vector<std::string> lines = ReadLines(file);
    // One whole line, the cut one and two new ones. If the first event were glued to the cut line
    // there would be three, and that event would be lost to a JSON reader.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], R"({"seq":2,"event":"sta)") << "the cut line is left as it was";
    EXPECT_EQ(lines[2], R"({"seq":1,"event":"stage","attributes":{"role":"E1001"}})");
    EXPECT_EQ(JsonParse(lines[3]).at("attributes").at("roleSkin").as_string(), "1002");
}

}  // namespace
}  // namespace engine::testing
