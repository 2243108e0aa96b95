// Compiles the development-only entries as a release build does, whatever this build is.
#undef ORVANE_DEVELOPMENT
#include "framework/core/log/Console.h"
#include "engine/base/Failure.h"

#include <gtest/gtest.h>

namespace {

int evaluations = 0;

// Leaves a trace of being called, which is how the test below detects an evaluated argument.
int Counted() {
    ++evaluations;
    return evaluations;
}

TEST(ConsoleRelease, DevelopmentEntriesWriteNothingAndEvaluateNoArgument) {
    engine::LogCapture log;
    evaluations = 0;
    CONSOLE(Log, "hp", Counted());
    CONSOLE(Warn, Counted());
    CONSOLE(Error, "e", Counted());
    CONSOLE(Log_R, "Boss", Counted());
    CONSOLE(LogCT, "ff0000", "T", Counted());
    CONSOLE(LogC, engine::Color::red, Counted());
    CONSOLE(Time, std::to_string(Counted()));
    CONSOLE(TimeEnd, std::to_string(Counted()));
    // The unbraced branches compile only if the macro, with its semicolon, forms exactly one
    // statement; otherwise the else would lose its if.
    if (evaluations == 0)
        CONSOLE(Log, "a statement where one is expected");
    else
        CONSOLE(Log, "so is this");
    EXPECT_EQ(evaluations, 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ConsoleRelease, ErrorOfAnExceptionStillWrites) {
    engine::LogCapture log;
    // Called directly and not through the macro, so it writes in a release build too. The text is
    // the exception's type name followed by its message.
    Console::Error(engine::InvalidArgument("bad"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Exception);
    EXPECT_EQ(log.Entries()[0].text, "InvalidArgument: bad");
}

}  // namespace
