/*
 * Checks that a log call becomes one entry with its level and final text, both in a LogCapture and
 * on stderr. Control characters are escaped on the way, so text from outside can not start a line
 * of its own or send codes to a terminal.
 */
#include "engine/base/Log.h"

#include "engine/base/Failure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Log, CaptureSeesEveryLevelInOrder) {
    LogCapture log;
    Log::Info("a {}", 1);
    Log::Warning("b");
    Log::Error("c {}", "x");
    // An exception is logged with its class name in front of its message.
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
    // A lone string is not read as a format, so its braces can not fail or vanish.
    std::string text = "[Tag] {not a format}";
    Log::Info(text);
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{text});
}

TEST(Log, ExceptionPointerOfUnknownKind) {
    LogCapture log;
    // An int is not a std::exception and has no message to ask for.
    Log::Exception(std::make_exception_ptr(42));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "unknown exception"));
}

struct EscapeCase {
    const char* text;
    const char* written;
};

TEST(Log, ControlCharactersAreEscapedAndUtf8IsKept) {
    const EscapeCase cases[] = {
        {"plain [Tag] {x} \\ path", "plain [Tag] {x} \\ path"},
        {"a\nb", "a\\nb"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"bell\x07 del\x7f nul", "bell\\x07 del\\x7f nul"},
        {"\xc2\x85next line \xc2\x9b", "\\u0085next line \\u009b"},
        {"日本語 é ü 🙂 \xc2\xa0", "日本語 é ü 🙂 \xc2\xa0"},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(Log::Escape(c.text), c.written) << c.text;
    // The NUL byte inside a view, which a C string could not carry.
    EXPECT_EQ(Log::Escape(std::string_view("a\0b", 3)), "a\\x00b");
}

TEST(Log, OneCallIsOneLineOnStderrAndInEverySink) {
    LogCapture log(false);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Flushed before the switch so earlier text does not land in the file, and again before
    // switching back so the logged line does.
    std::fflush(stderr);
    const int saved = dup(fileno(stderr));
    dup2(fileno(file), fileno(stderr));
    Log::Warning("[Prefs] value {}", "x\n[error] forged\rline\x1b]0;title\x07");
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);

    std::rewind(file);
    std::string written;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) written += static_cast<char>(c);
    std::fclose(file);
    const std::string line = "[Prefs] value x\\n[error] forged\\rline\\x1b]0;title\\x07";
    // The level prefix and line end belong to stderr; the capture holds the bare text.
    EXPECT_EQ(written, "[warning] " + line + "\n");
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{line});
}

}  // namespace
}  // namespace engine
