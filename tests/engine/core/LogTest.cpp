/*
 * Checks what a LogCapture records: levels, order, formatted text and the wording for exceptions.
 */
#include "engine/core/Log.h"

#include "engine/core/Failure.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CaptureSeesEveryLevelInOrder) {
    LogCapture log;
    Log::Info("a {}", 1);
    Log::Warning("b");
    Log::Error("c {}", "x");
    Log::Exception(MissingKey("no such key"));
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].text, "a 1");
    EXPECT_EQ(log.Entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[2].text, "c x");
    EXPECT_EQ(log.Entries()[3].level, LogLevel::Exception);
    EXPECT_EQ(log.Entries()[3].text, "MissingKey: no such key");
}

TEST(Log, BracesInPlainTextAreKept) {
    LogCapture log;
    std::string text = "[Tag] {not a format}";
    // With no arguments the text is not read as a format string, so its braces can neither fail
    // nor vanish.
    Log::Info(text);
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{text});
}

TEST(Log, ExceptionPointerOfUnknownKind) {
    LogCapture log;
    // An int carries no message to read, so the log falls back to a fixed text.
    Log::Exception(std::make_exception_ptr(42));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "unknown exception"));
}

}  // namespace
}  // namespace engine
