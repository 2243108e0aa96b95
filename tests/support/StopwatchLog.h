#pragma once

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace engine::testing {

// The summaries the stopwatch called name wrote to the information log.
inline std::vector<std::string> StopwatchSummaries(const LogCapture& log, const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& t : log.Texts(LogLevel::Info))
        if (t.find("[Stopwatch][" + name + "]") != std::string::npos) found.push_back(t);
    return found;
}

// Expects the summary to list the marks in this order (the log writes the summary's line breaks as "\n").
inline void ExpectMarksInOrder(const std::string& summary, std::initializer_list<const char*> marks) {
    std::size_t at = 0;
    for (const char* mark : marks) {
        const std::size_t found = summary.find(std::string("\\n") + mark + " : ", at);
        ASSERT_NE(found, std::string::npos) << mark << " in\n" << summary;
        at = found;
    }
}

}  // namespace engine::testing
