#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// How the simulated ad host answers a video request.
enum class AdOutcome : std::uint8_t {
    Success,           // "AdSuccessCallBack" after answerSeconds
    LoadFailure,       // "AdLoadFailCallBack" after answerSeconds
    NoAnswer,          // nothing ever
    LateAnswer,        // "AdSuccessCallBack" after lateAnswerSeconds (past the game's own time-out)
    DuplicateAnswer,   // the pull message ("PullRewardAdSuccess" / "AdPullFullScreenAdSuccess"), then
                       // "AdSuccessCallBack" a moment later: two results for one request
};
BOOST_DESCRIBE_ENUM(AdOutcome, Success, LoadFailure, NoAnswer, LateAnswer, DuplicateAnswer)

// The operator's ad network account: app id and slot ids.
struct AdSettings {
    std::string appId;
    std::string bannerSlotId;
    std::string fullScreenVideoSlotId;
    std::vector<std::string> rewardVideoSlotIds;
};
BOOST_DESCRIBE_STRUCT(AdSettings, (), (appId, bannerSlotId, fullScreenVideoSlotId, rewardVideoSlotIds))

// The operator's analytics account. WARNING: appKey is a secret: nothing may log or write it.
struct AnalyticsSettings {
    std::string appKey;
    std::string channel;
    std::string eventFile = "analytics.jsonl";   // relative to the data directory, or absolute
};
BOOST_DESCRIBE_STRUCT(AnalyticsSettings, (), (appKey, channel, eventFile))

// How the simulated Android side behaves (Linux only).
struct AndroidSimulation {
    AdOutcome adOutcome = AdOutcome::Success;
    double answerSeconds = 1.0;        // real seconds before the ad and permission hosts answer
    double lateAnswerSeconds = 60.0;   // for AdOutcome::LateAnswer
    std::string permissionAnswer = "YES";   // what the permission host answers; "NO" is a refusal
};
BOOST_DESCRIBE_STRUCT(AndroidSimulation, (), (adOutcome, answerSeconds, lateAnswerSeconds, permissionAnswer))

// The platform's settings file: account identifiers and keys, and the simulation of the Android side.
// It lives in the data directory (DataDirectory(), file kFileName), not in the assets: the identifiers are the
// operator's and differ between builds, so they stay out of the game's content and out of the code.
struct PlatformSettings {
    static constexpr const char* kFileName = "platform.json";

    AdSettings ads;
    AnalyticsSettings analytics;
    AndroidSimulation simulation;

    // Reads file by the JSON walker's rules (missing keys keep their defaults). A missing file gives the
    // defaults with an info line; an unreadable or malformed one gives them with an error. Logs name fields and
    // the file, never a value.
    static PlatformSettings Load(const std::filesystem::path& file);
};
BOOST_DESCRIBE_STRUCT(PlatformSettings, (), (ads, analytics, simulation))

}  // namespace engine
