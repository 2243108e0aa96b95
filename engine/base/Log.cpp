/*
 * Turns each message into one escaped entry and delivers it to stderr and the registered sinks.
 * The overloads for exceptions build a text from type and message and end in the same Write, so
 * escaping happens in one place. Destinations live in a single shared state, which LogCapture
 * changes while it lives and puts back when destroyed.
 */
#include "engine/base/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool toStderr = true;
};

// Built on first use, so logging also works during the static initialisation of other files.
LogState& State() {
    static LogState state;
    return state;
}

bool IsC0OrDel(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The second byte of a two-byte UTF-8 sequence C2 80 to C2 9F, the C1 controls.
bool IsC1At(std::string_view text, std::size_t i) {
    // The bound check comes before the second byte is read, so a text ending in a lone C2 byte is
    // not overrun.
    return static_cast<unsigned char>(text[i]) == 0xc2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

bool NeedsEscape(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsC0OrDel(static_cast<unsigned char>(text[i])) || IsC1At(text, i)) return true;
    return false;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as deleter. If it fails, the
    // raw type name is used below.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    constexpr std::string_view prefix = "engine::";
    if (text.starts_with(prefix)) text.erase(0, prefix.size());
    return text;
}

std::string Log::Escape(std::string_view text) {
    // Most texts need no change and are copied whole; the loop runs only when something must be
    // escaped.
    if (!NeedsEscape(text)) return std::string(text);
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (IsC0OrDel(c)) {
            // The byte is split into two hex digits: ESC, 0x1b, gives 1 and b, so "\x1b". Newline,
            // return and tab were handled above, as they are in the same range.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else if (IsC1At(text, i)) {
            const auto code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Escaped once here, so stderr and every sink get the same text.
    LogEntry entry{level, Escape(text)};
    if (state.toStderr)
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(entry.text.size()), entry.text.data());
    // A sink may remove itself while being called: walk a copy.
    std::vector<LogSink*> sinks = state.sinks;
    // The copy holds plain pointers: a sink removed by another sink during this walk is still
    // called, so it must outlive the walk.
    for (LogSink* sink : sinks) sink->Write(entry);
}

void Log::Exception(const std::exception& e) {
    Write(LogLevel::Exception, DemangledTypeName(typeid(e)) + ": " + e.what());
}

void Log::Exception(std::exception_ptr e) {
    // A null pointer must be turned away, as rethrowing it is undefined behaviour.
    if (!e) return;
    try {
        // An exception_ptr can not be inspected directly; throwing it again lets the handlers
        // below sort it by type.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(ex);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception");
    }
}

void Log::AddSink(LogSink& sink) { State().sinks.push_back(&sink); }

void Log::RemoveSink(LogSink& sink) {
    auto& sinks = State().sinks;
    // Drops every registration of the sink; one that was never added changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), &sink), sinks.end());
}

bool Log::WriteToStderr(bool on) { return std::exchange(State().toStderr, on); }

LogCapture::LogCapture(bool silenceStderr) {
    // Read before silencing, so the destructor restores the caller's setting. Nested captures must
    // end in reverse order for this to hold.
    previousStderr_ = State().toStderr;
    if (silenceStderr) Log::WriteToStderr(false);
    Log::AddSink(*this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(*this);
    Log::WriteToStderr(previousStderr_);
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogEntry& e : entries_)
        if (e.level == level) texts.push_back(e.text);
    return texts;
}

// Searches the escaped text: a fragment with a real newline never matches, one with "\n" spelled
// out does.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; });
}

}  // namespace engine
