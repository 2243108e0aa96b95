#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Stand-in for the mobile analytics SDK: records each event as one JSON line in a local file,
//     {"seq":1,"event":"button","attributes":{"home":"开始游戏"}}
// - Start with the app key and the channel first; events before Start are dropped with a warning (the real SDK
//   has no account to send them to). Key and channel are the operator's account: kept, never logged nor written.
// - The SDK's own logging (SetLogEnabled) writes one info line per event, without attributes.
// - Each event is appended and flushed on its own, so a crash loses no recorded event.
// - A file that can not be written logs one error and the events are dropped from then on. A file whose last
//   line was cut short (a crash of an earlier run) logs one error and the next event starts on a new line, so no
//   recorded line is joined to another.
class AnalyticsSdk {
public:
    explicit AnalyticsSdk(std::filesystem::path eventFile);

    // --- the SDK's switches and start ---
    void SetEncryptEnabled(bool on) { encrypt_ = on; }
    bool EncryptEnabled() const { return encrypt_; }
    void SetLogEnabled(bool on) { log_ = on; }
    // Empty appKey: the start fails with an error (nothing is recorded until a good Start).
    void Start(std::string appKey, std::string channel);
    bool Started() const { return started_; }

    // --- events ---
    void Event(std::string_view eventId, const std::map<std::string, std::string>& attributes);
    // Events written so far.
    std::size_t Count() const { return count_; }
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::string appKey_;   // WARNING: secret; never logged nor written
    std::string channel_;  // the operator's, like the key: never logged nor written
    bool started_ = false;
    bool encrypt_ = false;
    bool log_ = false;
    bool failed_ = false;   // the file could not be written; reported once
    bool checked_ = false;  // the file's end was looked at before the first event of this run
    std::size_t count_ = 0;
};

}  // namespace engine
