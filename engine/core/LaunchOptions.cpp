/*
 * Turns command-line arguments into a LaunchOptions or an error text, and answers the start-up
 * questions that depend on them: whether to run headless and where data is kept. Parsing looks for
 * --help first, then goes through the arguments once, matching each against a flag table and
 * checking its value by type. The first error ends parsing, and no partly filled options are
 * returned.
 */
#include "engine/core/LaunchOptions.h"

#include "engine/base/UserDataDirectory.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

enum class Flag { Help, Headless, DataDir, Seed, Frames, Seconds };

struct FlagInfo {
    std::string_view name;
    Flag flag;
    bool takesValue;
};

// ParseLaunchOptions looks flags up by position here and keeps its seen array parallel to this
// table. A new flag needs a row, a matching array size and a case in the switch.
constexpr std::array<FlagInfo, 6> kFlags{{
    {"--help", Flag::Help, false},
    {"--headless", Flag::Headless, false},
    {"--data-dir", Flag::DataDir, true},
    {"--seed", Flag::Seed, true},
    {"--frames", Flag::Frames, true},
    {"--seconds", Flag::Seconds, true},
}};

LaunchParse Fail(std::string message) { return {std::nullopt, std::move(message)}; }

// Whole text as an unsigned decimal: no sign, no blanks, no trailing characters, no overflow.
template <class T>
std::optional<T> ParseUnsigned(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what refuses "7x".
    // For a 32-bit T, "4294967296" sets a range error instead of wrapping to 0.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whole text as a finite number of 0 or more; "." is the decimal separator whatever the locale.
std::optional<double> ParseSeconds(std::string_view text) {
    // A leading minus is refused here, so "-0" fails too, although it would compare equal to 0
    // below.
    if (text.empty() || text.front() == '-') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as numbers, hence the finite check.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

LaunchParse ParseLaunchOptions(std::span<const std::string_view> args) {
    // A separate pass, so --help wins even after a bad flag or in the place of a value, as in
    // "--seed --help". Only the exact text matches: "--help=1" goes on to the main loop and is
    // refused for having a value.
    for (std::string_view arg : args) {
        if (arg == "--help") {
            LaunchOptions help;
            help.help = true;
            return {help, {}};
        }
    }
    LaunchOptions options;
    std::array<bool, kFlags.size()> seen{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("-")) return Fail(fmt::format("unexpected argument '{}'", arg));
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Splits at the first equals sign only, so "--data-dir=a=b" gives the value "a=b".
        // "--seed=" gives an empty value, which is different from no value and doesn't take the
        // next argument.
        if (const auto equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        std::size_t index = 0;
        while (index < kFlags.size() && kFlags[index].name != name) ++index;
        if (index == kFlags.size()) return Fail(fmt::format("unknown flag '{}'", name));
        const FlagInfo& info = kFlags[index];
        if (seen[index]) return Fail(fmt::format("{} is given twice", name));
        seen[index] = true;

        if (!info.takesValue) {
            if (value) return Fail(fmt::format("{} takes no value, got '{}'", name, *value));
            if (info.flag == Flag::Headless) options.headless = true;
            continue;
        }
        if (!value) {
            // Only a double dash marks a missing value: "--seed -5" takes "-5" as the value, and
            // ParseUnsigned then refuses it. A value that itself starts with "--" has to be given
            // after an equals sign.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                return Fail(fmt::format("{} needs a value", name));
            // Advancing i here keeps the loop from reading the value as an argument of its own.
            value = args[++i];
        }
        switch (info.flag) {
            case Flag::DataDir:
                if (value->empty()) return Fail(fmt::format("{} needs a directory, got an empty value", name));
                options.dataDir = std::filesystem::path(*value);
                break;
            case Flag::Seed:
                // A failed parse leaves the option empty, which the next line turns into the
                // error; a seed of 0 is a filled option and passes.
                options.seed = ParseUnsigned<std::uint32_t>(*value);
                if (!options.seed)
                    return Fail(fmt::format("{} needs a whole number from 0 to 4294967295, got '{}'", name, *value));
                break;
            case Flag::Frames:
                options.frames = ParseUnsigned<std::uint64_t>(*value);
                if (!options.frames)
                    return Fail(fmt::format("{} needs a whole number of frames (0 or more), got '{}'", name, *value));
                break;
            case Flag::Seconds:
                options.seconds = ParseSeconds(*value);
                if (!options.seconds)
                    return Fail(fmt::format("{} needs a number of seconds (0 or more), got '{}'", name, *value));
                break;
            // Flags without a value have already left through the continue above; the cases are
            // listed so that the switch names every Flag.
            case Flag::Help:
            case Flag::Headless: break;
        }
    }
    return {std::move(options), {}};
}

std::string LaunchUsage() {
    return "Usage: orvane [options]\n"
           "  --help            print this text and exit\n"
           "  --headless        run without a window (also chosen when no display is found)\n"
           "  --data-dir DIR    keep the preferences and the device id in DIR\n"
           "                    (default: $XDG_DATA_HOME/orvane or ~/.local/share/orvane)\n"
           "  --seed N          seed the random generator with N (0 to 4294967295)\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds of game time\n"
           "A value may also follow an equals sign: --seed=7.\n";
}

bool DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

bool IsHeadlessRun(const LaunchOptions& options, bool displayAvailable) {
    return options.headless || !displayAvailable;
}

std::filesystem::path DataDirectory(const LaunchOptions& options) {
    return options.dataDir ? *options.dataDir : UserDataDirectory();
}

}  // namespace engine
