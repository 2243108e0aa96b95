/*
 * Sends each log entry to stderr, if that is on, and then to the registered sinks, and turns
 * exceptions into entries that start with their type name. The sink list and the stderr switch are
 * one state shared by the whole process. LogCapture is a sink that registers itself for its own
 * lifetime and answers queries about the entries it holds.
 */
#include "engine/core/Log.h"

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

// Built on first use, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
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
    // __cxa_demangle returns a malloc'ed buffer, which is why the deleter is free. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    constexpr std::string_view prefix = "engine::";
    // Only a leading prefix goes: "engine::Ref<engine::Object>" becomes "Ref<engine::Object>".
    if (text.starts_with(prefix)) text.erase(0, prefix.size());
    return text;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    LogEntry entry{level, std::string(text)};
    // A string_view need not end in a null character, so the length is passed along.
    if (state.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
    // A sink may remove itself while being called: walk a copy.
    std::vector<LogSink*> sinks = state.sinks;
    for (LogSink* sink : sinks) sink->Write(entry);
}

void Log::Exception(const std::exception& e) {
    // typeid on a reference to a polymorphic class gives the thrown object's own type, not
    // std::exception.
    Write(LogLevel::Exception, DemangledTypeName(typeid(e)) + ": " + e.what());
}

void Log::Exception(std::exception_ptr e) {
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(ex);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception");
    }
}

// Keeps only the address, so a sink must be removed before it is destroyed.
void Log::AddSink(LogSink& sink) { State().sinks.push_back(&sink); }

void Log::RemoveSink(LogSink& sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), &sink), sinks.end());
}

bool Log::WriteToStderr(bool on) { return std::exchange(State().toStderr, on); }

LogCapture::LogCapture(bool silenceStderr) {
    // Saved before silencing, so that the destructor restores the caller's setting. Nested
    // captures must therefore end in reverse order.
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

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; });
}

}  // namespace engine
