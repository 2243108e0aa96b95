/*
 * Checks how command line arguments become launch options or one exact error text, and how the
 * display and data directory are worked out from options and environment. The parsing tests are
 * tables of cases run through one loop. The environment tests change real variables of the
 * process, so they go through a scope object that puts them back.
 */
#include "engine/core/LaunchOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// Lets the cases give their arguments as brace lists.
LaunchParse Parse(std::vector<std::string_view> args) { return ParseLaunchOptions(args); }

TEST(LaunchOptions, GoodCommandLines) {
    struct Case {
        std::vector<std::string_view> args;
        // Fields a case leaves out keep their defaults and are compared too, so a flag that also
        // changed another option would be caught.
        LaunchOptions expected;
    };
    // A value is split off at the first '=' only, so "/tmp/a=b" stays whole. 4294967295 is the
    // largest 32-bit seed, and --help wins even over an unknown flag before it.
    const Case cases[] = {
        {{}, {}},
        {{"--headless"}, {.headless = true}},
        {{"--data-dir", "/tmp/orvane data"}, {.dataDir = "/tmp/orvane data"}},
        {{"--data-dir=/tmp/a=b"}, {.dataDir = "/tmp/a=b"}},
        {{"--seed", "4294967295"}, {.seed = 4294967295u}},
        {{"--seed=0", "--frames", "0"}, {.seed = 0u, .frames = 0u}},
        {{"--frames=600", "--seconds", "2.5"}, {.frames = 600u, .seconds = 2.5}},
        {{"--seconds=1e2", "--headless"}, {.headless = true, .seconds = 100.0}},
        {{"--nonsense", "--help"}, {.help = true}},
    };
    for (const Case& c : cases) {
        const LaunchParse parsed = Parse(c.args);
        // Must be an ASSERT, because the options are dereferenced just below.
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.error, "");
        const LaunchOptions& o = *parsed.options;
        EXPECT_EQ(o.help, c.expected.help);
        EXPECT_EQ(o.headless, c.expected.headless);
        EXPECT_EQ(o.dataDir, c.expected.dataDir);
        EXPECT_EQ(o.seed, c.expected.seed);
        EXPECT_EQ(o.frames, c.expected.frames);
        EXPECT_EQ(o.seconds, c.expected.seconds);
    }
}

TEST(LaunchOptions, BadCommandLinesNameTheFlag) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // A following word that starts with "--" is taken as the next flag, so --seed lacks its value
    // there, while "-1" is read as a value and refused as a number. An empty value after '=' is
    // not a missing one and gets the other message. "-0" is refused although it equals zero.
    const Case cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, got '-1'"},
        {{"--seed=12x"}, "--seed needs a whole number from 0 to 4294967295, got '12x'"},
        {{"--seed="}, "--seed needs a whole number from 0 to 4294967295, got ''"},
        {{"--frames", "1.5"}, "--frames needs a whole number of frames (0 or more), got '1.5'"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds (0 or more), got '-1'"},
        {{"--seconds", "-0"}, "--seconds needs a number of seconds (0 or more), got '-0'"},
        {{"--seconds=nan"}, "--seconds needs a number of seconds (0 or more), got 'nan'"},
        {{"--seconds=inf"}, "--seconds needs a number of seconds (0 or more), got 'inf'"},
        {{"--seconds", "1,5"}, "--seconds needs a number of seconds (0 or more), got '1,5'"},
        {{"--data-dir="}, "--data-dir needs a directory, got an empty value"},
        {{"--headless=yes"}, "--headless takes no value, got 'yes'"},
        {{"--help=me"}, "--help takes no value, got 'me'"},
        {{"--nope"}, "unknown flag '--nope'"},
        {{"-h"}, "unknown flag '-h'"},
        {{"run"}, "unexpected argument 'run'"},
        {{"--seed", "1", "--seed=2"}, "--seed is given twice"},
    };
    for (const Case& c : cases) {
        const LaunchParse parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(LaunchOptions, UsageListsEveryFlag) {
    const std::string usage = LaunchUsage();
    for (const char* flag : {"--help", "--headless", "--data-dir DIR", "--seed N", "--frames N", "--seconds S"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentScope {
public:
    // A null value unsets the variable. The old value is copied into a string first, since the
    // pointer from getenv may not survive the change.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr, old ? old : ""});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentScope() {
        // Undone from last to first, because a variable may be set more than once. Set to "", then
        // "wayland-0", then unset, it has saved the original, "" and "wayland-0"; going forwards
        // would leave "wayland-0" behind.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name;
        // Tells a variable that was unset from one that was set but empty.
        bool had;
        std::string value;
    };
    std::vector<Saved> saved_;
};

TEST(LaunchOptions, HeadlessWhenAskedOrWithoutADisplay) {
    // The second argument says whether there is a display; lacking one is enough for a headless
    // run, whatever the flag says.
    EXPECT_FALSE(IsHeadlessRun({}, true));
    EXPECT_TRUE(IsHeadlessRun({.headless = true}, true));
    EXPECT_TRUE(IsHeadlessRun({}, false));

    EnvironmentScope env;
    env.Set("DISPLAY", nullptr);
    // A variable that is set but empty counts as no display.
    env.Set("WAYLAND_DISPLAY", "");
    EXPECT_FALSE(DisplayAvailable());
    env.Set("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_TRUE(DisplayAvailable());
    // Cleared so that DISPLAY alone decides the next check.
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("DISPLAY", ":99");
    EXPECT_TRUE(DisplayAvailable());
}

TEST(LaunchOptions, DataDirectoryFollowsTheFlagThenTheUsersDataHome) {
    EnvironmentScope env;
    env.Set("XDG_DATA_HOME", "/xdg");
    env.Set("HOME", "/home/player");
    // A given directory is used as it stands, with no "orvane" added to it.
    EXPECT_EQ(DataDirectory({.dataDir = "/given"}), "/given");
    EXPECT_EQ(DataDirectory({}), "/xdg/orvane");
    // Only an absolute XDG_DATA_HOME counts; a relative one is passed over for the default below
    // HOME.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(DataDirectory({}), "/home/player/.local/share/orvane");
}

}  // namespace
}  // namespace engine
