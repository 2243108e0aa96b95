// The configuration's checker and reader on one configuration text, as the game's start-up runs them: checked
// first, and read into the manager only when the check passes. Both refuse bad text with ConfigInvalid; any other
// failure is a fault.
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigInvalid.h"
#include "game/shell/config/JsonManager.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    bool valid = true;
    try {
        Orvane::CfgMgr::Validate(text);
    } catch (const Orvane::ConfigInvalid&) {
        valid = false;
    }
    // NOTE: the reader also runs on text the check refused: it must refuse or read it, never fail otherwise.
    try {
        Orvane::JsonManager::GetInstance().InitJson(text);
    } catch (const Orvane::ConfigInvalid&) {
        if (valid) __builtin_trap();  // the check let through what the reader cannot read
    }
    Orvane::JsonManager::Reset();
    return 0;
}
