/*
 * Finds the settings file, parses it and checks each field that has a required form. Read prefers
 * the file in the data directory and otherwise takes the shipped defaults; both go through Load. A
 * missing, unreadable or malformed file yields default settings, while a parsed file goes through
 * Refuse, which empties badly formed account identifiers and resets other bad values to their
 * defaults. Bad content is therefore logged rather than thrown, and one bad field does not cost
 * the others.
 */
#include "engine/platform/PlatformSettings.h"

#include "engine/base/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace engine {
namespace {

// The text must match in full, and leading zeros count: with count 7, "0012345" passes while
// "12345" and "12345 " fail.
bool Digits(std::string_view text, std::size_t count) {
    return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Uppercase is refused, so "ab12" passes for count 4 and "AB12" does not.
bool LowerHex(std::string_view text, std::size_t count) {
    return text.size() == count && std::all_of(text.begin(), text.end(),
                                               [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A name of a file directly in the data directory: no folder part, no root, not "." or "..".
bool PlainFileName(std::string_view name) {
    // Both kinds of slash are refused on every system, so a settings file means the same wherever
    // it is read.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

// Matches what MessageBus::SendAfter accepts, which throws for anything else.
bool Delay(double seconds) { return std::isfinite(seconds) && seconds >= 0; }

// Puts refused values back to what the game can work with; each refusal names its field and the expected form,
// never the value.
class Refusals {
public:
    explicit Refusals(const std::filesystem::path& file) : file_(file.string()) {}

    // Empties an account value that is not of its form.
    void Account(std::string& value, bool wellFormed, const char* field, const char* form) {
        // An account value has no usable default, so it is emptied instead of replaced. The
        // field's "ads." prefix picks which consequence the log names.
        if (wellFormed) return;
        Log::Error("platform: settings file [{}]: [{}] is not {}; it is refused, {}", file_, field, form,
                   std::string_view(field).starts_with("ads.") ? "so the ad bridge can not be built"
                                                               : "so analytics records nothing");
        value.clear();
    }
    // Puts back the default of a value that is not of its form.
    template <class T>
    void Default(T& value, bool wellFormed, const char* field, const char* form, const T& fallback) {
        if (wellFormed) return;
        Log::Error("platform: settings file [{}]: [{}] is not {}, using the default", file_, field, form);
        value = fallback;
    }

private:
    std::string file_;
};

// Each field is checked on its own and logs its own error. An empty identifier is refused as well,
// because its length is 0 and not the required count.
void Refuse(PlatformSettings& settings, const std::filesystem::path& file) {
    Refusals refuse(file);
    AdSettings& ads = settings.ads;
    const AdSettings adDefaults;
    refuse.Account(ads.appId, Digits(ads.appId, 7), "ads.appId", "a string of 7 decimal digits");
    refuse.Account(ads.bannerSlotId, Digits(ads.bannerSlotId, 9), "ads.bannerSlotId", "a string of 9 decimal digits");
    refuse.Account(ads.fullScreenVideoSlotId, Digits(ads.fullScreenVideoSlotId, 9), "ads.fullScreenVideoSlotId",
                   "a string of 9 decimal digits");
    // The emptiness test is needed because all_of is true for an empty list.
    const bool idsWellFormed =
        !ads.rewardVideoSlotIds.empty() && std::all_of(ads.rewardVideoSlotIds.begin(), ads.rewardVideoSlotIds.end(),
                                                       [](const std::string& id) { return Digits(id, 9); });
    if (!idsWellFormed) {
        Log::Error(
            "platform: settings file [{}]: [ads.rewardVideoSlotIds] is not a non-empty list of strings of 9 "
            "decimal digits; it is refused, so the ad bridge can not be built",
            file.string());
        // One malformed id empties the whole list: two good ids and one of 8 digits leave none.
        ads.rewardVideoSlotIds.clear();
    }
    refuse.Default(ads.permissionAskLimit, ads.permissionAskLimit >= 0, "ads.permissionAskLimit",
                   "a whole number of at least 0", adDefaults.permissionAskLimit);
    refuse.Default(ads.backend, !FindEnumName(ads.backend).empty(), "ads.backend", "a member of AdBackend",
                   adDefaults.backend);

    AnalyticsSettings& analytics = settings.analytics;
    refuse.Account(analytics.appKey, LowerHex(analytics.appKey, 24), "analytics.appKey",
                   "a string of 24 lowercase hexadecimal digits");
    // The name is later joined to the data directory, so "logs/events.txt" or "../events.txt"
    // falls back to the default name.
    refuse.Default(analytics.eventFile, PlainFileName(analytics.eventFile), "analytics.eventFile",
                   "a plain file name in the data directory", AnalyticsSettings{}.eventFile);

    AndroidSimulation& simulation = settings.simulation;
    const AndroidSimulation simulationDefaults;
    refuse.Default(simulation.answerSeconds, Delay(simulation.answerSeconds), "simulation.answerSeconds",
                   "a finite number of seconds of at least 0", simulationDefaults.answerSeconds);
    refuse.Default(simulation.lateAnswerSeconds, Delay(simulation.lateAnswerSeconds), "simulation.lateAnswerSeconds",
                   "a finite number of seconds of at least 0", simulationDefaults.lateAnswerSeconds);
}

}  // namespace

// The environment variable wins if it is set and not empty, then the directory compiled in.
// Failing both, the settings folder beside the assets is used: assets in /game/assets give
// /game/settings.
std::filesystem::path PlatformSettings::DefaultsFile() {
    if (const char* dir = std::getenv(kSettingsDirVariable); dir != nullptr && *dir != '\0')
        return std::filesystem::path(dir) / kFileName;
#ifdef ORVANE_SETTINGS_DIR
    return std::filesystem::path(ORVANE_SETTINGS_DIR) / kFileName;
#else
    return std::filesystem::path(ORVANE_ASSETS_DIR).parent_path() / "settings" / kFileName;
#endif
}

PlatformSettings PlatformSettings::Read(const std::filesystem::path& dataDir) {
    const std::filesystem::path own = dataDir / kFileName;
    std::error_code error;
    // Existence alone decides: a broken file here is not replaced by the shipped defaults. With
    // the error_code form, a check that fails counts as no file instead of throwing.
    if (std::filesystem::exists(own, error)) return Load(own);
    const std::filesystem::path defaults = DefaultsFile();
    Log::Info("platform: no settings file [{}], using the shipped defaults [{}]", own.string(), defaults.string());
    return Load(defaults);
}

PlatformSettings PlatformSettings::Load(const std::filesystem::path& file) {
    PlatformSettings settings;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Log::Info("platform: no settings file [{}], identifiers stay empty", file.string());
        return settings;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file sets the fail state of text, not of
    // in, and goes on to the parser as empty text.
    if (!in) {
        Log::Error("platform: can not read settings file [{}], identifiers stay empty", file.string());
        return settings;
    }
    try {
        JsonContext context(JsonOptions{.quoteValues = false});
        JsonRead(JsonParse(text.str()), settings, context);
    } catch (const ParseFailure& e) {
        // NOTE: the parser's message gives the position only, never the text around it, which may hold a key.
        Log::Error("platform: settings file [{}]: {}, identifiers stay empty", file.string(), e.what());
        // JsonRead fills settings in place and may have stopped halfway, so a fresh object is
        // returned instead of a mix of read and default values.
        return PlatformSettings{};
    }
    // Reached only after a successful parse, so the early returns above log a single line and no
    // error per field.
    Refuse(settings, file);
    return settings;
}

}  // namespace engine
