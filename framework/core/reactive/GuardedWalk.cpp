/*
 * Builds the log entries of the guarded walk outside its template, so the header needs neither fmt
 * nor the log.
 */
#include "framework/core/reactive/GuardedWalk.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

namespace Reactive::walk_detail {

void LogFailure(const WalkTexts& texts, const std::string& details, const std::exception_ptr& failure) {
    std::string text;
    // Sized for both parts, so the appends don't reallocate.
    text.reserve(texts.errorText.size() + details.size());
    text.append(texts.errorText).append(details);
    engine::Log::Error(text);
    engine::Log::Exception(failure);
}

// The walk goes on after this warning, and its later cuts stay silent.
void WarnRepeats(const WalkTexts& texts, const std::string& details) {
    engine::Log::Warning(
        fmt::format("{} Emit moved past a handler that changed the number of handlers on each of {} calls in a row, "
                    "with name : {}",
                    texts.tag, kWalkRepeatLimit, details));
}

// With 3 starting handlers the walk ends at call 10003, yet the text says 10000.
void WarnCallLimit(const WalkTexts& texts, const std::string& details) {
    engine::Log::Warning(fmt::format(
        "{} Emit stopped after {} calls beyond its handlers because handlers keep subscribing, with name : {}",
        texts.tag, kWalkExtraCallLimit, details));
}

}  // namespace Reactive::walk_detail
