/*
 * Does the receivers' work that does not depend on their type: formatting log lines, shortening
 * class names, allowing messages on the bus and warning of a second receiver.
 */
#include "framework/app/platform/CallBackListenerBase.h"

#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>

namespace callback_detail {

std::string LogLine(std::string_view tag, std::string_view msg) {
    // The wall reading of local time, formatted as a calendar shows it.
    const auto wall = engine::Clock::Current()->LocalNow().Wall();
    // The local reading is wrapped as system time so that its calendar fields print unchanged;
    // floor drops fractions, which %S would print otherwise.
    const std::chrono::sys_seconds shown{std::chrono::floor<std::chrono::seconds>(wall.time_since_epoch())};
    return fmt::format("{:%Y/%m/%d %H:%M:%S} [{}] - {}", shown, tag, msg);
}

std::string ShortName(std::string name) {
    // "a.b::C" is cut after the second colon and gives "C"; a name without separators comes back
    // whole.
    const auto dot = name.find_last_of(".:");
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

void AllowMessage(const std::string& object, const std::string& method) {
    engine::Platform::Current().Bus().Allow(object, method);
}

void WarnSecondCreate(std::string_view tag) {
    engine::Log::Warning("[{}] Create: a receiver exists already; keeping it and making no second object", tag);
}

}  // namespace callback_detail
