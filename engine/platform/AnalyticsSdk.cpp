#include "engine/platform/AnalyticsSdk.h"

#include "engine/base/Log.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include <fstream>
#include <string>

namespace engine {

namespace {

// True when the file exists, is not empty and its last byte is not a line end: a line cut short.
bool EndsInCutLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    in.seekg(size - 1);
    char last = '\n';
    in.get(last);
    return in && last != '\n';
}

// The events file as the log names it: its folder, and the setting for its name, which is a settings value and is
// never logged.
std::string EventFileName(const std::filesystem::path& file) {
    return fmt::format("the file [analytics.eventFile] in [{}]", file.parent_path().string());
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(std::filesystem::path eventFile) : file_(std::move(eventFile)) {}

void AnalyticsSdk::Start(std::string appKey, std::string channel) {
    if (appKey.empty()) {
        Log::Error("analytics: start without an app key, recording nothing");
        return;
    }
    appKey_ = std::move(appKey);
    channel_ = std::move(channel);
    started_ = true;
    Log::Info("analytics: started, events go to {}", EventFileName(file_));
}

void AnalyticsSdk::Event(std::string_view eventId, const std::map<std::string, std::string>& attributes) {
    if (!started_) {
        Log::Warning("analytics: event [{}] before the start, dropping it", eventId);
        return;
    }
    if (failed_) return;
    boost::json::object line;
    line["seq"] = count_ + 1;
    line["event"] = eventId;
    boost::json::object attrs;
    for (const auto& [key, value] : attributes) attrs[key] = value;  // std::map: key order, so lines are stable
    line["attributes"] = std::move(attrs);
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!checked_) {
        checked_ = true;
        if (out && EndsInCutLine(file_)) {
            Log::Error("analytics: {} ends in a cut line, the next event starts a new line", EventFileName(file_));
            out << '\n';
        }
    }
    out << boost::json::serialize(line) << '\n';
    out.flush();  // each event on its own: a crash later loses nothing recorded
    if (!out) {
        failed_ = true;
        Log::Error("analytics: can not write {}, dropping events from now on", EventFileName(file_));
        return;
    }
    ++count_;
    if (log_) Log::Info("analytics: event [{}] with {} attribute(s)", eventId, attributes.size());
}

}  // namespace engine
