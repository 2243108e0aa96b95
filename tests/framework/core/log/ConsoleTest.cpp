/*
 * Checks the exact text and level of the lines Console writes, by holding a LogCapture during the
 * calls and reading its entries afterwards. A line is its values joined with Console::Separate,
 * with a title or a single value optionally wrapped in a colour tag. The later tests stress the
 * joining itself: long and multi-byte separators, a value that logs while it is formatted, and one
 * that throws. Separate is shared state, so a test that changes it uses SeparatorScope to put it
 * back.
 */
#include "framework/core/log/Console.h"

#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// A value whose text form logs through Console itself.
struct Chatty {};
// A value whose text form fails half-way through a line.
struct Broken {};

}  // namespace

// The two specialisations stand between the blocks of the unnamed namespace because a template of
// fmt cannot be specialised inside one. They must also come before the first call that formats
// these types.
template <>
struct fmt::formatter<Chatty> : fmt::formatter<std::string_view> {
    auto format(const Chatty&, fmt::format_context& ctx) const {
        // Starts a second line while the first is still being joined, which would mix the two if
        // they shared one buffer.
        Console::Log("inner", 1);
        return fmt::formatter<std::string_view>::format("chatty", ctx);
    }
};

template <>
struct fmt::formatter<Broken> : fmt::formatter<std::string_view> {
    // The return type is spelled out because the body never returns; plain auto would deduce void,
    // which is not what fmt expects of a formatter.
    auto format(const Broken&, fmt::format_context& ctx) const -> decltype(ctx.out()) {
        throw std::runtime_error("no text");
    }
};

namespace {

// Restores the separator a test changed.
struct SeparatorScope {
    // std::exchange installs the new separator and keeps the old one in a single step. The
    // destructor restores it even when a failed assertion leaves the test early.
    explicit SeparatorScope(std::string s) : previous(std::exchange(Console::Separate, std::move(s))) {}
    ~SeparatorScope() { Console::Separate = previous; }
    std::string previous;
};

std::string OnlyLine(const LogCapture& log) {
    EXPECT_EQ(log.Entries().size(), 1u);
    // EXPECT_EQ does not stop the test, so an empty log must be handled here before back() is
    // called.
    return log.Entries().empty() ? std::string() : log.Entries().back().text;
}

TEST(Console, JoinsValuesWithTheSeparator) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string line;
    };
    // A null text adds nothing but keeps its place: "a", separator, nothing, separator, "b" gives
    // two spaces in a row.
    const char* none = nullptr;
    Case cases[] = {
        {"text and number", [] { Console::Log("hp", 3); }, "hp 3"},
        {"none adds nothing but its separator", [&] { Console::Log("a", none, "b"); }, "a  b"},
        {"nullptr likewise", [] { Console::Log("a", nullptr, "b"); }, "a  b"},
        {"no values", [] { Console::Log(); }, ""},
        {"float and bool forms", [] { Console::Log(1.5f, true, std::string("s")); }, "1.5 True s"},
        {"boxed value and empty box", [] { Console::Log(engine::Box(7), engine::Box()); }, "7 "},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case lets OnlyLine insist on exactly one entry.
        LogCapture log;
        c.call();
        EXPECT_EQ(OnlyLine(log), c.line) << c.name;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Info) << c.name;
    }
}

TEST(Console, LevelsOfThePlainEntries) {
    LogCapture log;
    Console::Warn("w", 1);
    Console::Error("e", 2);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text, "w 1");
    EXPECT_EQ(log.Entries()[1].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[1].text, "e 2");
}

TEST(Console, ErrorOfAnExceptionWritesTheExceptionItself) {
    LogCapture log;
    Console::Error(engine::MissingKey("no such key"));
    Console::Error(std::make_exception_ptr(engine::Usage("bad state")));
    // An empty exception pointer writes nothing, which is why three calls leave two entries.
    Console::Error(std::exception_ptr());
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Exception);
    EXPECT_EQ(log.Entries()[0].text, "MissingKey: no such key");
    EXPECT_EQ(log.Entries()[1].text, "Usage: bad state");
}

TEST(Console, TitledLinesCarryTheirColour) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* color;
    };
    Case cases[] = {
        {"Log_Temp", [] { Console::Log_Temp("T", 1); }, "00ff00"},
        {"Log_UBDA", [] { Console::Log_UBDA("T", 1); }, "9F7FFF"},
        {"Log_Mgr", [] { Console::Log_Mgr("T", 1); }, "ffffff"},
        {"Log_Mgr2", [] { Console::Log_Mgr2("T", 1); }, "ffffff"},
        {"Log_Ctrler", [] { Console::Log_Ctrler("T", 1); }, "ff00ff"},
        {"Log_Ctrler2", [] { Console::Log_Ctrler2("T", 1); }, "ff00ff"},
        {"Log_Logic", [] { Console::Log_Logic("T", 1); }, "0000ff"},
        {"Log_Logic2", [] { Console::Log_Logic2("T", 1); }, "0000ff"},
        {"Log_Data", [] { Console::Log_Data("T", 1); }, "ffff00"},
        {"Log_Data2", [] { Console::Log_Data2("T", 1); }, "ffff00"},
        {"Log_UI", [] { Console::Log_UI("T", 1); }, "00ffff"},
        {"Log_UI2", [] { Console::Log_UI2("T", 1); }, "00ffff"},
        {"Log_W", [] { Console::Log_W("T", 1); }, "ffffff"},
        {"Log_R", [] { Console::Log_R("T", 1); }, "ff0000"},
        {"Log_G", [] { Console::Log_G("T", 1); }, "00ff00"},
        {"Log_B", [] { Console::Log_B("T", 1); }, "0000ff"},
        {"Log_C", [] { Console::Log_C("T", 1); }, "00ffff"},
        {"Log_Y", [] { Console::Log_Y("T", 1); }, "ffff00"},
        {"Log_M", [] { Console::Log_M("T", 1); }, "ff00ff"},
        {"Log_K", [] { Console::Log_K("T", 1); }, "000000"},
        {"LogCT", [] { Console::LogCT("123abc", "T", 1); }, "123abc"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call();
        // Only the title stands inside the tag; the separator and the value follow it uncoloured.
        EXPECT_EQ(OnlyLine(log), fmt::format("<color=#{}>T</color> 1", c.color)) << c.name;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Info) << c.name;
    }
}

TEST(Console, TitleAloneEndsWithTheSeparator) {
    LogCapture log;
    Console::Log_R("Boss", "x", 2);
    // With no value after it, the title keeps its separator, so the line ends in a space. A line
    // with values ends without one.
    Console::Log_R("Boss");
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"<color=#ff0000>Boss</color> x 2", "<color=#ff0000>Boss</color> "}));
}

TEST(Console, CallerColourThatIsNoHexColourLeavesTheTitlePlain) {
    LogCapture log;
    // "red" is not hexadecimal, so the title is written without a tag. The next call shows that
    // eight digits are accepted as well as six.
    Console::LogCT("red", "T", 1);
    Console::LogCT("ff00ff80", "T");
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"T 1", "<color=#ff00ff80>T</color> "}));
}

TEST(Console, ColourValueColoursTheNextValue) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string line;
    };
    // A colour applies to the one value that follows it and adds no text or separator of its own.
    // Channels are scaled to 255 and cut off: 0.5 gives 127.5, then 127, which is 7f, where
    // rounding would give 80. Out of range, 2 becomes ff and -1 becomes 00, and a channel that is
    // not a number also becomes 00.
    Case cases[] = {
        {"red then two values", [] { Console::LogC(Color::red, "a", "b"); }, "<color=#ff0000>a</color> b"},
        {"grey truncated", [] { Console::LogC(Color(0.5f, 0.5f, 0.5f, 1), "x"); }, "<color=#7f7f7f>x</color>"},
        {"colour in the middle", [] { Console::LogC("a", Color::blue, 2, 3); }, "a <color=#0000ff>2</color> 3"},
        {"no values", [] { Console::LogC(); }, ""},
        // Repairs: the join never leaves an open or doubled tag.
        {"trailing colour writes nothing", [] { Console::LogC("a", Color::red); }, "a"},
        {"colour only", [] { Console::LogC(Color::red); }, ""},
        {"second colour replaces the first", [] { Console::LogC(Color::red, Color::green, "a"); },
         "<color=#00ff00>a</color>"},
        {"channels out of range are clamped",
         [] { Console::LogC(Color(2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1), "a"); },
         "<color=#ff0000>a</color>"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call();
        EXPECT_EQ(OnlyLine(log), c.line) << c.name;
    }
}

TEST(Console, TrailingColourLeaksNothingIntoTheNextLine) {
    LogCapture log;
    // The colour is still waiting for a value when the line ends; it must be dropped and not
    // carried over to "b".
    Console::LogC("a", Color::red);
    Console::LogC("b", "c");
    Console::Log("d");
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"a", "b c", "d"}));
}

TEST(Console, LongerSeparatorLosesOnlyItsLastCharacter) {
    SeparatorScope separator(", ");
    LogCapture log;
    // Each value is followed by the separator, giving "a, b, ", and then one character is cut from
    // the end. That removes a one-character separator whole but leaves the comma of this one.
    Console::Log("a", "b");
    Console::Log_G("T", 1);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"a, b,", "<color=#00ff00>T</color>, 1,"}));
}

TEST(Console, MultiByteSeparatorIsRemovedWhole) {
    SeparatorScope separator("\xE3\x80\x81");  // the ideographic comma: one character, three bytes
    LogCapture log;
    // What is cut is one character, not one byte. Removing a single byte would leave two bytes of
    // a broken UTF-8 sequence at the end.
    Console::Log("a", "b");
    // The expected text is split in two because b is a hexadecimal digit and would otherwise be
    // read as part of the escape before it.
    EXPECT_EQ(OnlyLine(log),
              "a\xE3\x80\x81"
              "b");
}

TEST(Console, ValueThatLogsWhileJoinedKeepsBothLinesWhole) {
    LogCapture log;
    Console::Log("outer", Chatty{}, "end");
    // The inner line is finished while the outer one is still being built, so it comes first in
    // the log.
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"inner 1", "outer chatty end"}));
}

TEST(Console, LineThatFailsLeavesNothingForTheNext) {
    LogCapture log;
    EXPECT_THROW(Console::Log("half", Broken{}), std::runtime_error);
    // Fails with red already waiting, so the uncoloured "plain" below proves that neither the text
    // nor the colour survives the exception.
    EXPECT_THROW(Console::LogC(Color::red, Broken{}), std::runtime_error);
    Console::Log("next");
    Console::LogC("plain");
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"next", "plain"}));
}

#ifdef ORVANE_DEVELOPMENT
// Compiled only in a development build, where the macro must evaluate its argument exactly once.
// It also has to accept an entry with no arguments, which writes an empty line.
TEST(Console, MacroCallsTheEntryInADevelopmentBuild) {
    LogCapture log;
    int evaluations = 0;
    CONSOLE(Log, "hp", ++evaluations);
    CONSOLE(Log_R, "Boss");
    CONSOLE(Log);
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"hp 1", "<color=#ff0000>Boss</color> ", ""}));
}
#endif

TEST(Console, StopwatchesWriteNothingAndIgnoreUnknownMarks) {
    LogCapture log;
    Console::TimeEnd("never started");
    Console::TimeEnd();
    Console::Time("load");
    Console::Time("load");  // replaces the first
    Console::Time();
    Console::TimeEnd("load");
    // Ending the same mark a second time is as quiet as ending one that was never started.
    Console::TimeEnd("load");
    Console::TimeEnd();
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
