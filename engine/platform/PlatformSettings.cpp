#include "engine/platform/PlatformSettings.h"

#include "engine/core/Log.h"
#include "engine/reflect/Json.h"

#include <fstream>
#include <sstream>

namespace engine {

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
    return settings;
}

}  // namespace engine
