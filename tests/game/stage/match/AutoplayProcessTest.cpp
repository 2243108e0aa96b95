// `orvane --headless --autoplay SIDE --seed N` as a tester runs it: one summary line, exit status 0, the same
// match from the same seed in two processes; a bad side or a clash of flags is refused with status 2.
#include "tests/game/shell/support/ShellFixture.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

// Runs the built game as a child process through the shell and judges it only by its exit status
// and its two output streams. A test joins its flags to a data directory under its own temp
// directory, RunGame turns the finished process into an Outcome, and MatchLines picks the summary
// lines out of the standard output for comparison.
struct Outcome {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// The shell sends standard error to a file, so the two streams come back apart. Each run in the
// same temp directory overwrites that file, so it is read before returning. The arguments reach
// the shell unquoted: a caller quotes its own paths, as DataDir does.
Outcome RunGame(const std::string& arguments, const TempDir& temp) {
    const std::filesystem::path err = temp.Path() / "stderr.txt";
    const engine::testing::CommandResult run =
        engine::testing::RunCommand("'" ORVANE_BINARY "' " + arguments + " 2>'" + err.string() + "'");
    Outcome outcome{.status = run.status, .out = run.out};
    std::ifstream in(err);
    outcome.err.assign(std::istreambuf_iterator<char>(in), {});
    return outcome;
}

// Other output is passed over, so an empty result means that no match was reported.
std::vector<std::string> MatchLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("match:")) lines.push_back(line);
    return lines;
}

class AutoplayProcessTest : public ::testing::Test {
protected:
    std::string DataDir(const std::string& name) { return "--data-dir '" + (temp.Path() / name).string() + "'"; }
    TempDir temp;
};

TEST_F(AutoplayProcessTest, OneSeedGivesOneMatchLineAndTheSameDigestInTwoProcesses) {
    for (const char* side : {"escaper", "hunter"}) {
        // Each run gets its own data directory, such as escaper1 and escaper2, so the second
        // process cannot pick up what the first one saved.
        const std::string args = std::string("--headless --autoplay ") + side + " --seed 3 ";
        const Outcome first = RunGame(args + DataDir(std::string(side) + "1"), temp);
        const Outcome second = RunGame(args + DataDir(std::string(side) + "2"), temp);
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_EQ(second.status, 0) << second.err;
        const std::vector<std::string> lines = MatchLines(first.out);
        ASSERT_EQ(lines.size(), 1u) << first.out;
        // The pattern must cover the whole line, so an extra or reordered field fails too.
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(std::string("match: seed=3 side=") + side +
                                                          " ended=(yes|cap) seconds=[0-9]+\\.[0-9]{2} keys=[0-9]+ "
                                                          "exited=[0-9]+ dead=[0-9]+ digest=[0-9a-f]{16}")))
            << lines[0];
        // Whole lines are compared, so the time, the counts and the digest must all agree.
        EXPECT_EQ(MatchLines(second.out), lines) << "the same seed played another match in another process";
    }
}

TEST_F(AutoplayProcessTest, ABadSideOrAClashOfFlagsIsRefusedWithStatusTwo) {
    const struct {
        const char* args;
        const char* said;
    } cases[] = {
        {"--headless --autoplay sideways --seed 1", "--autoplay needs a side, escaper or hunter, got 'sideways'"},
        {"--headless --autoplay", "--autoplay needs a side (escaper or hunter)"},
        {"--headless --autoplay hunter --autoplay escaper", "--autoplay is given twice"},
        {"--headless --autoplay hunter --scene Test_Skins", "--autoplay starts at the home page"},
        {"--headless --autoplay hunter --seed -3", "--seed needs a whole number"},
    };
    for (const auto& c : cases) {
        // The data directory flag comes last, so in the case without a side, --autoplay is
        // followed by another flag and not by the end of the line.
        const Outcome o = RunGame(std::string(c.args) + " " + DataDir("bad"), temp);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << c.args << ": " << o.err;
        EXPECT_TRUE(MatchLines(o.out).empty()) << c.args;
    }
}

}  // namespace
}  // namespace Orvane::testing
