// The game's executable as a player starts it: a broken configuration stops it before anything is shown, a
// sound one boots headless to the home page.
#include "tests/game/shell/support/ShellFixture.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace Orvane::testing {
namespace {

struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

Outcome RunGame(const std::string& arguments, const std::filesystem::path& assets) {
    const std::string command =
        "ORVANE_ASSETS_DIR='" + assets.string() + "' '" ORVANE_BINARY "' " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) outcome.output += buffer.data();
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

class GameProcessTest : public ::testing::Test {
protected:
    TempDir temp;
    std::string DataDir() { return "--data-dir '" + (temp.Path() / "data").string() + "'"; }
};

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
        std::ifstream in(assets / "Config" / "config.json");
        config.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = config.find("\"PieceCost\"");
    ASSERT_NE(at, std::string::npos);
    config.replace(at, config.find(']', at) - at + 1, "\"PieceCost\": []");
    std::ofstream(assets / "Config" / "config.json", std::ios::trunc) << config;

    const Outcome run = RunGame("--headless --seconds 3 " + DataDir(), assets);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("[Config/config]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("itemcard"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("PieceCost"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[Stopwatch]"), std::string::npos) << "nothing started: " << run.output;
}

}  // namespace
}  // namespace Orvane::testing
