/*
 * Checks how platform settings are read, what takes the place of a value that cannot be used, and
 * what the log says about it. Tests write JSON into the fixture's data directory, load it through
 * Load, Read or Platform::Install, and look at both the resulting fields and the captured log. A
 * refused value is expected to be reported by its field name and replaced by a default or an empty
 * value, while the value itself stays out of the log. Loops that rewrite one file clear the log
 * first, so that what they find belongs to the current case.
 */
#include "engine/platform/PlatformSettings.h"

#include "tests/engine/platform/PlatformFixture.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

namespace engine::testing {
namespace {

constexpr const char* kKey = "5f9a3c7e0b1d2e3f4a5b6c7d";  // of the key's form, so that it is taken

class PlatformSettingsTest : public PlatformFixture {};

TEST_F(PlatformSettingsTest, SettingsComeFromTheDataDirectoryAndKeysAreNeverLogged) {
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // flushed and closed before anything reads it. The other tests here rely on the same thing.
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
    // The comma after the key is missing, so parsing fails just past the key's text, where an
    // error that quoted its surroundings would show it.
    PlatformSettings broken = PlatformSettings::Load(dataDir / "broken.json");
    EXPECT_EQ(broken.analytics.appKey, "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json"));
    // A file that does not exist gives an empty app id instead of an exception.
    EXPECT_TRUE(PlatformSettings::Load(dataDir / "absent.json").ads.appId.empty());
    // The log is not cleared in this test, so the search covers the good, the malformed and the
    // absent file together.
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
}

// Points the shipped defaults at another folder for one test.
class SettingsDirScope {
public:
    // The last argument replaces a value that is already set, and setenv copies the text, so dir
    // need not outlive the call. After the scope the variable is unset, whatever it held before.
    explicit SettingsDirScope(const std::filesystem::path& dir) {
        ::setenv(PlatformSettings::kSettingsDirVariable, dir.c_str(), 1);
    }
    ~SettingsDirScope() { ::unsetenv(PlatformSettings::kSettingsDirVariable); }
};

TEST_F(PlatformSettingsTest, ADataDirectoryWithoutSettingsUsesTheShippedPlaceholders) {
    // Stops here and prints the path when the shipped file cannot be found, as the field checks
    // below would only show the consequences.
    ASSERT_TRUE(std::filesystem::exists(PlatformSettings::DefaultsFile())) << PlatformSettings::DefaultsFile();
    const PlatformSettings& s = Platform::Install({.dataDir = dataDir}).Settings();
    // regex_match must match the whole text, so the lengths are exact: seven digits for the app
    // id, nine for a slot, 24 lowercase hex digits for the key. Only the form is checked, so a
    // different placeholder of the same form still passes.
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
    // Falling back to the shipped file counts as an ordinary start, so it may be reported as
    // information but not as a warning.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
}

TEST_F(PlatformSettingsTest, TheEnvironmentNamesAnotherDefaultsFolderAndTheDataDirectoryWinsOverIt) {
    // A folder below the data directory, so the fixture removes it, while the data directory
    // itself still has no settings file for the first Read.
    const std::filesystem::path other = dataDir / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / PlatformSettings::kFileName)
        << R"({"ads": {"appId": "1112223", "rewardVideoSlotIds": ["1"]}})";
    // Has to stay in force for both reads: the first finds 1112223 through the variable, and the
    // second must give 4445556 although the variable still points at the other folder.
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
    // The first row is well formed throughout, and its limit of 0 is accepted. Each later row
    // names one refused field: a limit of -2 gives 3 and a backend of 9 gives Android, while the
    // reward id beside them is kept. An empty and an absent reward list are both errors, even with
    // the Fake backend.
    const Case cases[] = {
        {R"({"appId": "5001234", "bannerSlotId": "900000010", "fullScreenVideoSlotId": "900000020",
             "rewardVideoSlotIds": ["900000001"], "backend": "Fake", "permissionAskLimit": 0})",
         nullptr, AdBackend::Fake, 0, 1},
        {R"({"rewardVideoSlotIds": []})", "[ads.rewardVideoSlotIds]", AdBackend::Android, 3, 0},
        {R"({"backend": "Fake"})", "[ads.rewardVideoSlotIds]", AdBackend::Fake, 3, 0},
        {R"({"rewardVideoSlotIds": ["900000001"], "permissionAskLimit": -2})", "[ads.permissionAskLimit]",
         AdBackend::Android, 3, 1},
        {R"({"rewardVideoSlotIds": ["900000001"], "backend": 9})", "[ads.backend]", AdBackend::Android, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        log.Clear();
        // The analytics section is well formed in every row, so it cannot disturb the count of no
        // errors expected for the first one. Opening the stream truncates the file, so nothing of
        // the previous row remains.
        std::ofstream(dataDir / "ads.json")
            << R"({"ads": )" << c.ads << R"(, "analytics": {"appKey": "0123456789abcdef01234567"}})";
        const PlatformSettings s = PlatformSettings::Load(dataDir / "ads.json");
        EXPECT_EQ(s.ads.backend, c.backend);
        EXPECT_EQ(s.ads.permissionAskLimit, c.limit);
        EXPECT_EQ(s.ads.rewardVideoSlotIds.size(), c.rewardIds);
        // The later rows leave out other account fields as well, so the check looks for the named
        // field and does not count the errors.
        if (c.field)
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.field));
        else
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

// A settings file whose account is well formed, with one field replaced by a JSON value.
std::string AccountWith(const std::string& field, const std::string& json) {
    boost::json::object ads{{"appId", "5001234"},
                            {"bannerSlotId", "900000010"},
                            {"fullScreenVideoSlotId", "900000020"},
                            {"rewardVideoSlotIds", boost::json::array{"900000001", "900000002"}}};
    boost::json::object analytics{{"appKey", "0123456789abcdef01234567"}, {"channel", "test"}};
    // A reference to one of the two local objects, so the replacement below is in place before
    // both are serialised. A field that does not start with "ads." is taken as an analytics field.
    boost::json::object& section = field.starts_with("ads.") ? ads : analytics;
    // The part after the dot is the JSON key, so "ads.appId" replaces appId. The replacement must
    // itself be valid JSON, with its own quotes around a text, or parse throws.
    section[field.substr(field.find('.') + 1)] = boost::json::parse(json);
    return boost::json::serialize(boost::json::object{{"ads", ads}, {"analytics", analytics}});
}

// Empty for the account values of s that a malformed value made empty.
std::string AccountValue(const PlatformSettings& s, const std::string& field) {
    if (field == "ads.appId") return s.ads.appId;
    if (field == "ads.bannerSlotId") return s.ads.bannerSlotId;
    if (field == "ads.fullScreenVideoSlotId") return s.ads.fullScreenVideoSlotId;
    // The first id speaks for the list. That is enough to show that one bad id costs the whole
    // list: for ["900000001", "9000000"] the result must be empty, whereas dropping only the short
    // id would leave 900000001 here.
    if (field == "ads.rewardVideoSlotIds") return s.ads.rewardVideoSlotIds.empty() ? "" : s.ads.rewardVideoSlotIds[0];
    // Any other name ends up here, so a further account field needs a line of its own above.
    return s.analytics.appKey;
}

TEST_F(PlatformSettingsTest, MalformedAccountValuesAreRefusedByFieldWithoutTheirValue) {
    // Replaces the app id with the value it already has. If this base gave an error of its own,
    // the count of exactly one error per case below would prove nothing.
    std::ofstream(dataDir / "good.json") << AccountWith("ads.appId", R"("5001234")");
    PlatformSettings good = PlatformSettings::Load(dataDir / "good.json");
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u) << "the base account is well formed";
    EXPECT_EQ(good.ads.rewardVideoSlotIds.size(), 2u);

    struct Case {
        const char* field;
        const char* json;
    };
    // Several rows keep the right length and break only the allowed characters: " 90000002" is
    // nine characters with a space in front, and the last key is 24 characters ending in g. Others
    // miss the length narrowly, such as app ids of six and eight digits. Unquoted numbers are
    // refused even when their digits would fit.
    const Case cases[] = {
        {"ads.appId", R"("not-an-id")"},
        {"ads.appId", R"("")"},
        {"ads.appId", R"("500123")"},
        {"ads.appId", R"("50012345")"},
        {"ads.appId", R"(5001234)"},
        {"ads.bannerSlotId", R"("")"},
        {"ads.bannerSlotId", R"("90000001x")"},
        {"ads.fullScreenVideoSlotId", R"(" 90000002")"},
        {"ads.fullScreenVideoSlotId", R"("９00000020")"},  // a full-width digit is no decimal digit
        {"ads.rewardVideoSlotIds", R"([""])"},
        {"ads.rewardVideoSlotIds", R"(["abc"])"},
        {"ads.rewardVideoSlotIds", R"(["900000001", "9000000"])"},
        {"ads.rewardVideoSlotIds", R"([900000001, 900000002])"},
        {"ads.rewardVideoSlotIds", R"("900000001")"},
        {"analytics.appKey", R"("0123456789abcdef")"},
        {"analytics.appKey", R"("0123456789ABCDEF01234567")"},
        {"analytics.appKey", R"("0123456789abcdef0123456g")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.json);
        log.Clear();
        std::ofstream(dataDir / "account.json") << AccountWith(c.field, c.json);
        const PlatformSettings s = PlatformSettings::Load(dataDir / "account.json");
        EXPECT_EQ(AccountValue(s, c.field), "") << "refused, so nothing can use it";
        // One error for each field, not for each element: the list of two unquoted numbers still
        // counts once.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[" + std::string(c.field) + "]"));
        for (const LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.text.find("not-an-id"), std::string::npos) << entry.text;
            // These letters occur in a refused reward id and also inside the well-formed app key,
            // so the search catches either of them in the log.
            EXPECT_EQ(entry.text.find("abc"), std::string::npos) << entry.text;
        }
        // The rest of the account is untouched.
        if (std::string(c.field) != "ads.appId") EXPECT_EQ(s.ads.appId, "5001234");
        if (std::string(c.field) != "analytics.appKey") EXPECT_EQ(s.analytics.appKey, "0123456789abcdef01234567");
    }
}

TEST_F(PlatformSettingsTest, AnswerDelaysAndTheEventFileAreCheckedWhenRead) {
    struct Case {
        const char* simulation;
        const char* analytics;
        const char* field;  // named in the error; none: no error
        double answer;
        double late;
        const char* eventFile;
    };
    // Zero is a valid delay, and a refused one falls back to 1 s for an answer and 60 s for a late
    // answer. 1e400 is valid JSON but lies beyond the largest double, about 1.8e308. An event file
    // must be a plain name: either kind of slash, "..", and an empty text are refused; the doubled
    // backslash is a JSON escape for a single one.
    const Case cases[] = {
        {R"({"answerSeconds": 0, "lateAnswerSeconds": 2.5})", R"({"eventFile": "events.jsonl"})", nullptr, 0, 2.5,
         "events.jsonl"},
        {R"({"answerSeconds": -0.5})", "{}", "[simulation.answerSeconds]", 1, 60, "analytics.jsonl"},
        {R"({"answerSeconds": 1e400})", "{}", "[simulation.answerSeconds]", 1, 60, "analytics.jsonl"},
        {R"({"lateAnswerSeconds": -1e400})", "{}", "[simulation.lateAnswerSeconds]", 1, 60, "analytics.jsonl"},
        {"{}", R"({"eventFile": "../events.jsonl"})", "[analytics.eventFile]", 1, 60, "analytics.jsonl"},
        {"{}", R"({"eventFile": "/tmp/events.jsonl"})", "[analytics.eventFile]", 1, 60, "analytics.jsonl"},
        {"{}", R"({"eventFile": "logs/events.jsonl"})", "[analytics.eventFile]", 1, 60, "analytics.jsonl"},
        {"{}", R"({"eventFile": "logs\\events.jsonl"})", "[analytics.eventFile]", 1, 60, "analytics.jsonl"},
        {"{}", R"({"eventFile": ".."})", "[analytics.eventFile]", 1, 60, "analytics.jsonl"},
        {"{}", R"({"eventFile": ""})", "[analytics.eventFile]", 1, 60, "analytics.jsonl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.simulation) + " " + c.analytics);
        log.Clear();
        std::ofstream(dataDir / "sim.json")
            << R"({"simulation": )" << c.simulation << R"(, "analytics": )" << c.analytics << "}";
        const PlatformSettings s = PlatformSettings::Load(dataDir / "sim.json");
        EXPECT_DOUBLE_EQ(s.simulation.answerSeconds, c.answer);
        EXPECT_DOUBLE_EQ(s.simulation.lateAnswerSeconds, c.late);
        EXPECT_EQ(s.analytics.eventFile, c.eventFile);
        // The rows have no ads section, so the row without a refused field is checked only for
        // errors about the fields under test.
        if (c.field)
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.field));
        else
            EXPECT_FALSE(log.Contains(LogLevel::Error, "[simulation.") || log.Contains(LogLevel::Error, "eventFile"));
    }
    // Installed, the events go into the data directory.
    std::ofstream(dataDir / PlatformSettings::kFileName) << R"({"analytics": {"eventFile": "/tmp/elsewhere.jsonl"}})";
    // The source of a path matters: read from a file, /tmp/elsewhere.jsonl is refused whole and
    // the default name is used, while the same path given in code below keeps its last part,
    // elsewhere.jsonl.
    EXPECT_EQ(Platform::Install({.dataDir = dataDir}).Analytics().File(), dataDir / "analytics.jsonl");
    // Settings given in code keep only the file name; a name that is no file gives the default.
    for (const auto& [given, file] : {std::pair{"../../elsewhere/events.jsonl", "events.jsonl"},
                                      std::pair{"/tmp/elsewhere.jsonl", "elsewhere.jsonl"},
                                      std::pair{"..", "analytics.jsonl"}, std::pair{"", "analytics.jsonl"}}) {
        SCOPED_TRACE(given);
        PlatformSettings settings;
        settings.analytics.eventFile = given;
        // Constructed directly because the engine already has its one platform from the Install
        // above, and a second Install would throw Usage.
        Platform platform(GetEngine(), {.settings = settings, .dataDir = dataDir});
        EXPECT_EQ(platform.Analytics().File(), dataDir / file);
    }
}

TEST_F(PlatformSettingsTest, NoSettingsValueReachesTheLogOrStderr) {
    // Every field holds a marker, as text or as a number, where it is refused and where it is taken.
    const std::string text = R"({
        "ads": {"appId": "MARK1", "bannerSlotId": "MARK2", "fullScreenVideoSlotId": "MARK3",
                "rewardVideoSlotIds": ["MARK4", 8675309], "backend": "MARK5", "permissionAskLimit": "MARK6"},
        "analytics": {"appKey": "MARK7", "channel": "MARK8", "eventFile": "../MARK9"},
        "simulation": {"adOutcome": "MARK10", "answerSeconds": "MARK11", "lateAnswerSeconds": "MARK12",
                       "permissionAnswer": "MARK13"}
    })";
    // All these numbers begin with 86753, so a single search finds any of them. The minus signs
    // make the two delays values that must be refused.
    const std::string numbers = R"({
        "ads": {"appId": 8675301, "bannerSlotId": 8675302, "fullScreenVideoSlotId": 8675303,
                "rewardVideoSlotIds": [8675304], "backend": 8675305, "permissionAskLimit": 8675306.5},
        "analytics": {"appKey": 8675307, "channel": 8675308, "eventFile": 8675309},
        "simulation": {"adOutcome": 8675310.5, "answerSeconds": -8675311, "lateAnswerSeconds": -8675312,
                       "permissionAnswer": 8675313}
    })";
    for (const auto& [content, marker] : {std::pair{text, "MARK"}, std::pair{numbers, "86753"}}) {
        SCOPED_TRACE(marker);
        log.Clear();
        std::ofstream(dataDir / "marked.json") << content;
        // The capture can only see what the log really prints, so printing is turned on for the
        // load and the earlier setting is put back afterwards.
        const bool wasWriting = Log::WriteToStderr(true);
        ::testing::internal::CaptureStderr();
        PlatformSettings::Load(dataDir / "marked.json");
        // Ends the capture begun before the load. GoogleTest allows one stderr capture at a time,
        // so each round has to close its own.
        const std::string err = ::testing::internal::GetCapturedStderr();
        Log::WriteToStderr(wasWriting);
        // Guards against passing for the wrong reason, since a load that gave up early would show
        // no marker either. Each document has 13 fields, so ten complaints mean that most of them
        // were examined.
        EXPECT_GE(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 10u) << "the values were looked at";
        EXPECT_EQ(err.find(marker), std::string::npos) << err;
        // The text document also holds this number among its reward ids, where a search for MARK
        // would miss it.
        EXPECT_EQ(err.find("8675309"), std::string::npos) << err;
        for (const LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.text.find(marker), std::string::npos) << entry.text;
            EXPECT_EQ(entry.text.find("8675309"), std::string::npos) << entry.text;
        }
    }
}

}  // namespace
}  // namespace engine::testing
