// The game's executable as a player starts it: a broken configuration stops it before anything is shown, a
// sound one boots headless to the home page.
#include "tests/game/shell/support/ShellFixture.h"
#include "tests/support/RunCommand.h"
#include "engine/prefs/PrefStore.h"
#include "engine/res/Resources.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace Orvane::testing {
namespace {

// What one run of the game left behind; status stays -1 until a run fills it in.
struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs the game through the shell with its assets directory set in the environment. ORVANE_BINARY
// is a macro that expands to a string literal and joins its neighbours at compile time. The paths
// stand in single quotes so that spaces survive, while arguments goes in bare so that the shell
// splits it into flags. The final redirection puts error output into the same text.
Outcome RunGame(const std::string& arguments, const std::filesystem::path& assets) {
    const engine::testing::CommandResult run = engine::testing::RunCommand(
        "ORVANE_ASSETS_DIR='" + assets.string() + "' '" ORVANE_BINARY "' " + arguments + " 2>&1");
    return {.status = run.status, .output = run.out};
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the whole text is on its way to
// disk before a game is started. The directory has to exist already.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" occurs twice in
// "aaa".
std::size_t Occurrences(const std::string& text, const std::string& fragment) {
    std::size_t count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// GoogleTest builds a new fixture object for each test, so temp and all that lies below it belong
// to one test.
class GameProcessTest : public ::testing::Test {
protected:
    TempDir temp;
    // Returns the flag with the same path each time, so several runs within one test share their
    // saved data unless the test clears it.
    std::string DataDir() { return "--data-dir '" + (temp.Path() / "data").string() + "'"; }
    // A copy of the shipped assets for this test to damage.
    std::filesystem::path CopyAssets() {
        const std::filesystem::path assets = temp.Path() / "assets";
        // One test calls this repeatedly. Without the removal, the copy would fail on files that
        // are already there, and damage from the previous case would remain.
        std::filesystem::remove_all(assets);
        std::filesystem::copy(engine::Resources::DefaultRoot(), assets, std::filesystem::copy_options::recursive);
        return assets;
    }
};

// One way to damage the assets, and what the game must say before it stops with exit status 1.
struct Damage {
    const char* name;
    // Receives the root of the private copy and changes files below it, before the game starts.
    std::function<void(const std::filesystem::path& assets)> spoil;
    // Every fragment listed has to occur somewhere in the output.
    std::vector<std::string> said;
};

// Both paths are relative, so they are joined to the root of whichever copy is being damaged.
const std::filesystem::path kLoadPage = "Prefab/UI/Page/LoadPage.json";
const std::filesystem::path kHomePage = "Prefab/UI/Page/HomePage.json";

// Keeps the first half of the bytes, which cuts the JSON object off before its closing brace.
void Truncate(const std::filesystem::path& file) {
    const std::string text = ReadFile(file);
    WriteFile(file, text.substr(0, text.size() / 2));
}

// The text with the first occurrence of from replaced by to; the test fails when from is not there.
void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    // The ASSERT below returns from this function only, so the caller carries on with an unchanged
    // file; the test is still marked as failed.
    std::string text = ReadFile(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    WriteFile(file, text.replace(at, from.size(), to));
}

TEST_F(GameProcessTest, AStartUpThatCannotReachTheHomePageStopsNamingWhatFailed) {
    const std::string loadPageStep =
        "the start-up cannot reach the home page: the step StartGameWithEndOfInit failed (MissingObject: the "
        "loading page could not be made from its template [Prefab/UI/Page/LoadPage])";
    const std::string homePage =
        "the start-up cannot reach the home page: the home page could not be made from its template "
        "[Prefab/UI/Page/HomePage]";
    // The two bar cases keep the JSON well formed: the new value is put under pcsSld and the old
    // object moves to the key unused. A number there makes the template fail at once, whereas null
    // lets the page appear without a bar, and the start-up then gives up after waiting 10 s.
    const Damage damages[] = {
        {"loading page deleted", [](const auto& a) { std::filesystem::remove(a / kLoadPage); }, {loadPageStep}},
        {"loading page empty", [](const auto& a) { WriteFile(a / kLoadPage, ""); }, {loadPageStep}},
        {"loading page truncated", [](const auto& a) { Truncate(a / kLoadPage); }, {loadPageStep}},
        {"loading page of the wrong kind", [](const auto& a) { WriteFile(a / kLoadPage, "[1, 2]"); }, {loadPageStep}},
        {"loading page bar of the wrong kind",
         [](const auto& a) { Replace(a / kLoadPage, "\"pcsSld\": {", "\"pcsSld\": 5, \"unused\": {"); },
         {loadPageStep}},
        {"loading page without its bar",
         [](const auto& a) { Replace(a / kLoadPage, "\"pcsSld\": {", "\"pcsSld\": null, \"unused\": {"); },
         {"the start-up cannot reach the home page: waited 10 s for the loading page [Prefab/UI/Page/LoadPage] to "
          "fill its bar"}},
        {"home page deleted", [](const auto& a) { std::filesystem::remove(a / kHomePage); }, {homePage}},
        {"home page empty", [](const auto& a) { WriteFile(a / kHomePage, ""); }, {homePage}},
        {"home page truncated", [](const auto& a) { Truncate(a / kHomePage); }, {homePage}},
        {"home page of the wrong kind", [](const auto& a) { WriteFile(a / kHomePage, "\"HomePage\""); }, {homePage}},
        {"home scene deleted",
         [](const auto& a) { std::filesystem::remove(a / "Scenes/Home.json"); },
         {"the start-up cannot reach the home page: the scene [Home] could not be loaded"}},
        {"start-up object removed",
         [](const auto& a) {
             boost::json::value scene = boost::json::parse(ReadFile(a / "Scenes/Launch.json"));
             boost::json::array& roots = scene.at("roots").as_array();
             // erase returns the iterator to the next element, so the loop steps forward only when
             // nothing was removed. The other root objects stay as they are.
             for (auto it = roots.begin(); it != roots.end();)
                 it = it->at("name") == "StartUp" ? roots.erase(it) : it + 1;
             WriteFile(a / "Scenes/Launch.json", boost::json::serialize(scene));
         },
         {"the start-up scene [Launch] has no active start-up object (Orvane.StartUp)"}},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const std::filesystem::path assets = CopyAssets();
        damage.spoil(assets);
        // The run is allowed 12 seconds because the case without a bar fails only after its wait
        // of 10; a shorter run could end before the message.
        const Outcome run = RunGame("--headless --seconds 12 " + DataDir(), assets);
        EXPECT_EQ(run.status, 1) << run.output;
        for (const std::string& said : damage.said) EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
        // Exit status 1 is not enough: the game must also not have claimed that the home page was
        // reached.
        EXPECT_EQ(run.output.find("home page shown"), std::string::npos) << run.output;
    }
}

TEST_F(GameProcessTest, EachWarningOfTheConfigurationIsPrintedOnce) {
    // A field of the wrong kind is a warning that keeps the default, not a fault: the game starts.
    const std::filesystem::path assets = CopyAssets();
    // The text "soon" becomes the value of the first CD, and the original number moves to
    // unusedCD, so the file still parses and just one field has the wrong kind.
    Replace(assets / "Config/config.json", "\"CD\":", "\"CD\": \"soon\", \"unusedCD\":");
    const Outcome run = RunGame("--headless --seconds 3 " + DataDir(), assets);
    EXPECT_EQ(run.status, 0) << run.output;
    // Counts instead of searching, because a configuration that is read or reported twice would
    // print the warning again.
    EXPECT_EQ(Occurrences(run.output, "expected a number, keeping the default"), 1u) << run.output;
    EXPECT_NE(run.output.find("home page shown"), std::string::npos) << run.output;
}

TEST_F(GameProcessTest, AReadOnlyDataDirectoryIsNamedAsSuch) {
    // Permissions do not hold for root: the game then runs as nobody, for whom they do.
    const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::filesystem::path data = temp.Path() / "data";
    // A first, ordinary run creates the data directory and its files, so the second run meets
    // existing data and not an empty place.
    ASSERT_EQ(RunGame("--headless --seconds 1 " + DataDir(), engine::Resources::DefaultRoot()).status, 0);
    // The owner keeps full access; other users may list and enter the directory but not create
    // files in it.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    // The files themselves are opened to everyone, so that for another user only the directory
    // stands in the way of writing.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::all, std::filesystem::perm_options::add);

    // Calls RunCommand directly because the user switch has to come in front of the binary, where
    // RunGame has no place for it.
    const engine::testing::CommandResult run =
        engine::testing::RunCommand(asUser + "'" ORVANE_BINARY "' --headless --seconds 1 " + DataDir() + " 2>&1");
    EXPECT_NE(run.out.find("the data directory [" + data.string() + "] is read-only"), std::string::npos) << run.out;
    // SQLite's own wording must not be what the player gets to read; the message has to name the
    // directory.
    EXPECT_EQ(run.out.find("attempt to write a readonly database"), std::string::npos) << run.out;
}

TEST_F(GameProcessTest, ASavedSkinThatNamesNoSkinIsWornAsTheDefaultAtHome) {
    {
        // The inner block ends the store's life before the game opens the same file, and Commit
        // has written the values by then.
        auto store = engine::PrefStore::Open({.file = temp.Path() / "data" / "prefs.sqlite"});
        // One saved value for each of two roles, both naming a skin that does not exist.
        for (const char* role : {"H1001", "E1001"})
            store->SetString(std::string("Orvane.Data.Role.MyData.") + role + ".useSkinId_S", "9999");
        store->Commit();
    }
    const Outcome run = RunGame("--headless --seconds 3 " + DataDir(), engine::Resources::DefaultRoot());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"9999\" names no skin of role"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("home page shown"), std::string::npos) << run.output;
    // The unknown skin has to be replaced before the home page asks for it, so neither a missing
    // object nor a failed skin lookup may be logged.
    EXPECT_EQ(run.output.find("MissingObject"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("has no skin [9999]"), std::string::npos)
        << "the home met the unknown skin: " << run.output;
}

TEST_F(GameProcessTest, NoSettingsValueAppearsInTheGamesOutput) {
    // A marker in every field of the data directory's settings file: once in the field's form, so that the game
    // uses it, once not, so that the reader refuses it.
    struct Settings {
        const char* name;
        const char* text;
        // None of these may occur in the output. They are fragments, so one entry can cover
        // several fields: MARK in the second file stands for all values that begin with it.
        std::vector<std::string> markers;
    };
    // The first file gives values the game accepts, so they travel through the running program;
    // the second gives wrong kinds or forms, so they pass through the code that reports a refused
    // field.
    const Settings files[] = {
        {"taken",
         R"({"ads": {"appId": "7070701", "bannerSlotId": "707070702", "fullScreenVideoSlotId": "707070703",
                     "rewardVideoSlotIds": ["707070704", "707070705"], "backend": "Android", "permissionAskLimit": 70706},
             "analytics": {"appKey": "70707070707070707070707a", "channel": "MARKCHANNEL", "eventFile": "MARKFILE.jsonl"},
             "simulation": {"adOutcome": "LateAnswer", "answerSeconds": 0.7077, "lateAnswerSeconds": 70.78,
                            "permissionAnswer": "MARKANSWER"}})",
         {"7070701", "707070702", "707070703", "707070704", "707070705", "70706", "70707070707070707070707a",
          "MARKCHANNEL", "MARKFILE", "LateAnswer", "0.7077", "70.78", "MARKANSWER"}},
        {"refused",
         R"({"ads": {"appId": "MARK1", "bannerSlotId": "MARK2", "fullScreenVideoSlotId": "MARK3",
                     "rewardVideoSlotIds": ["MARK4"], "backend": "MARK5", "permissionAskLimit": "MARK6"},
             "analytics": {"appKey": "MARK7", "channel": 7070708, "eventFile": "../MARK9"},
             "simulation": {"adOutcome": "MARK10", "answerSeconds": "MARK11", "lateAnswerSeconds": -7070712,
                            "permissionAnswer": 7070713}})",
         {"MARK", "7070708", "7070712", "7070713"}},
    };
    for (const Settings& file : files) {
        SCOPED_TRACE(file.name);
        // Each file starts with an empty data directory, so nothing saved by the previous run can
        // affect this one. The directory is made again right away because WriteFile does not
        // create it.
        std::filesystem::remove_all(temp.Path() / "data");
        std::filesystem::create_directories(temp.Path() / "data");
        WriteFile(temp.Path() / "data" / "platform.json", file.text);
        // Not const, since the one permitted appearance of MARKANSWER is cut out of the text
        // before the markers are searched.
        Outcome run = RunGame("--headless --seconds 5 " + DataDir(), engine::Resources::DefaultRoot());
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("home page shown"), std::string::npos) << run.output;
        // The simulated Android side answers a permission request with its setting; the answer arrives as a message
        // of the platform, which is logged as every message of the ad library is.
        for (std::size_t at; (at = run.output.find("[PermissionCallBack]MARKANSWER")) != std::string::npos;)
            run.output.erase(at, std::string("[PermissionCallBack]MARKANSWER").size());
        for (const std::string& marker : file.markers)
            EXPECT_EQ(run.output.find(marker), std::string::npos) << marker << " in " << run.output;
    }
}

// The plain case: untouched assets and a new data directory must give exit status 0 and the line
// that other tests here look for or rule out.
TEST_F(GameProcessTest, BootsHeadlessToTheHomePageAndSaysSo) {
    const Outcome run = RunGame("--headless --seconds 3 " + DataDir(), engine::Resources::DefaultRoot());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[Stopwatch][Game]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("home page shown"), std::string::npos) << run.output;
    // Analytics started on the shipped placeholder account, which shows nowhere; the boot itself reports nothing.
    EXPECT_NE(run.output.find("[UMCtrler][ctor][end]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("000000000000000000000000"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data" / "analytics.jsonl"));
}

TEST_F(GameProcessTest, ABrokenConfigurationStopsTheGameNamingTheFileAndTheRecord) {
    // The shipped assets with one card's levels cut short.
    const std::filesystem::path assets = temp.Path() / "assets";
    std::filesystem::copy(engine::Resources::DefaultRoot(), assets, std::filesystem::copy_options::recursive);
    std::string config;
    {
        // The block closes the input before the same file is opened for writing below.
        std::ifstream in(assets / "Config" / "config.json");
        config.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = config.find("\"PieceCost\"");
    ASSERT_NE(at, std::string::npos);
    // Replaces everything from the key through the first closing bracket after it. For
    // "PieceCost": [1, 2] the bracket is 18 characters after the start, so 18 + 1 = 19 characters
    // go. Only the first card with this key is changed.
    config.replace(at, config.find(']', at) - at + 1, "\"PieceCost\": []");
    std::ofstream(assets / "Config" / "config.json", std::ios::trunc) << config;

    const Outcome run = RunGame("--headless --seconds 3 " + DataDir(), assets);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("[Config/config]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("itemcard"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("PieceCost"), std::string::npos) << run.output;
    // The stopwatch line belongs to a normal boot, so its absence shows that the check came before
    // the start-up.
    EXPECT_EQ(run.output.find("[Stopwatch]"), std::string::npos) << "nothing started: " << run.output;
}

// --camera draws through one camera of the scene over the whole screen (the mini-map's, which the scene keeps
// off): a camera that is not there stops the run naming it, a flag without a name is refused.
TEST_F(GameProcessTest, TheCameraFlagChoosesACameraOfTheSceneOrSaysThereIsNone) {
    struct Case {
        const char* arguments;
        int status;
        const char* said;
    };
    // Three outcomes with three exit statuses: 0 when the camera is found, 1 when the scene lacks
    // it, 2 when the command line itself is refused.
    const Case cases[] = {
        {"--scene Stage_001 --camera MapCamera", 0, "drawing through the camera [MapCamera] only"},
        {"--scene Stage_001 --camera NoSuchCamera", 1,
         "the scene [Stage_001] has no camera on an object named [NoSuchCamera]"},
        {"--scene Stage_001 --camera", 2, "--camera needs a camera's object name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // DataDir() follows the case's arguments, so in the last case --camera is directly
        // followed by --data-dir. The game must not take that flag for the camera's name.
        const Outcome run = RunGame(std::string("--headless --frames 2 ") + c.arguments + " " + DataDir(),
                                    engine::Resources::DefaultRoot());
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace Orvane::testing
