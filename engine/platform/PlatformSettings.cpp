#include "engine/platform/PlatformSettings.h"

#include "engine/core/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Json.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Puts refused values back to what the game can work with; each refusal names its field, never its value.
void Refuse(PlatformSettings& settings, const std::filesystem::path& file) {
    AdSettings& ads = settings.ads;
    if (ads.rewardVideoSlotIds.empty())
        Log::Error(
            "platform: settings file [{}]: [ads.rewardVideoSlotIds] is empty; at least one rewarded-video "
            "slot id is needed, so the ad bridge can not be built",
            file.string());
    if (ads.permissionAskLimit < 0) {
        Log::Error("platform: settings file [{}]: [ads.permissionAskLimit] is below 0, using {}", file.string(),
                   AdSettings{}.permissionAskLimit);
        ads.permissionAskLimit = AdSettings{}.permissionAskLimit;
    }
    if (FindEnumName(ads.backend).empty()) {
        Log::Error("platform: settings file [{}]: [ads.backend] is no member of AdBackend, using {}", file.string(),
                   EnumName(AdSettings{}.backend));
        ads.backend = AdSettings{}.backend;
    }
}

}  // namespace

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
    if (!in) {
        Log::Error("platform: can not read settings file [{}], identifiers stay empty", file.string());
        return settings;
    }
    try {
        JsonRead(JsonParse(text.str()), settings);
    } catch (const ParseFailure& e) {
        // NOTE: the parser's message gives the position only, never the text around it, which may hold a key.
        Log::Error("platform: settings file [{}]: {}, identifiers stay empty", file.string(), e.what());
        return PlatformSettings{};
    }
    Refuse(settings, file);
    return settings;
}

}  // namespace engine
