#include "engine/platform/AnalyticsSdk.h"

#include "engine/core/Log.h"

#include <boost/json.hpp>

#include <fstream>

namespace engine {

AnalyticsSdk::AnalyticsSdk(std::filesystem::path eventFile) : file_(std::move(eventFile)) {}

void AnalyticsSdk::Start(std::string appKey, std::string channel) {
    if (appKey.empty()) {
        Log::Error("analytics: start without an app key, recording nothing");
        return;
    }
    appKey_ = std::move(appKey);
    channel_ = std::move(channel);
    started_ = true;
    Log::Info("analytics: started for channel [{}], events go to [{}]", channel_, file_.string());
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
    line["channel"] = channel_;
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << boost::json::serialize(line) << '\n';
    if (!out) {
        failed_ = true;
        Log::Error("analytics: can not write [{}], dropping events from now on", file_.string());
        return;
    }
    ++count_;
    if (log_) Log::Info("analytics: event [{}] with {} attribute(s)", eventId, attributes.size());
}

}  // namespace engine
