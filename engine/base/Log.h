#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: one line per entry, written to stderr and to every registered sink.
// - Levels: Info for traces and timings, Warning for a refused or corrected request, Error for a failure,
//   Exception for a caught exception object (an error-level entry holding the exception itself).
// - Main thread only, like the rest of the engine. Texts are UTF-8 and may carry colour markup; it is kept as is.
// - One call is one line: control characters are escaped (see Escape) before the text reaches stderr or a sink,
//   so text from outside (a platform message, a saved value, a server's answer) can neither start a line that
//   looks like an entry of its own nor send a terminal control sequence.
enum class LogLevel : std::uint8_t { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;  // for Exception: the exception's type, ": " and its message
};

// Receives every entry after it is written. Sinks are not owned by the log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    // --- writing ---
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    template <class... A>
    static void Info(fmt::format_string<A...> format, A&&... args) {
        Info(fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> format, A&&... args) {
        Warning(fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> format, A&&... args) {
        Error(fmt::format(format, std::forward<A>(args)...));
    }
    // Writes a caught exception: its type (demangled) and message.
    static void Exception(const std::exception& e);
    static void Exception(std::exception_ptr e);

    // Returns text with every control character written as visible ASCII, valid UTF-8 otherwise unchanged:
    // newline "\n", carriage return "\r", tab "\t", the other C0 bytes and DEL "\xHH" (two lowercase hex
    // digits, ESC is "\x1b"), the C1 controls U+0080 to U+009F "\u0080" to "\u009f". A backslash is kept as
    // it is: the escape keeps lines whole and terminals inert; it is not meant to be reversed.
    static std::string Escape(std::string_view text);

    // --- destinations ---
    static void AddSink(LogSink& sink);
    static void RemoveSink(LogSink& sink);
    // Turns the stderr copy on or off (tests capture instead); returns the previous setting.
    static bool WriteToStderr(bool on);
};

// Collects the entries written while it lives; tests assert the system's exact texts with it.
class LogCapture : public LogSink {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override { entries_.push_back(entry); }

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Entries of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    // True when an entry of this level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    bool previousStderr_ = true;
};

// Readable name of a C++ type from its type_info: demangled, without the "engine::" qualifier.
std::string DemangledTypeName(const std::type_info& type);

}  // namespace engine
