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
    Success,          // "AdSuccessCallBack" after answerSeconds
    LoadFailure,      // "AdLoadFailCallBack" after answerSeconds
    NoAnswer,         // nothing ever
    LateAnswer,       // "AdSuccessCallBack" after lateAnswerSeconds (past the game's own time-out)
    DuplicateAnswer,  // the pull message ("PullRewardAdSuccess" / "AdPullFullScreenAdSuccess"), then
                      // "AdSuccessCallBack" a moment later: two results for one request
};
BOOST_DESCRIBE_ENUM(AdOutcome, Success, LoadFailure, NoAnswer, LateAnswer, DuplicateAnswer)

// Which ad controller the game installs.
enum class AdBackend : std::uint8_t {
    Android,  // the Android ad library over the bridge (on Linux: the simulated ad host)
    Fake,     // the stand-alone dialogs, in which the tester decides each outcome
};
BOOST_DESCRIBE_ENUM(AdBackend, Android, Fake)

// The operator's ad network account (app id and slot ids) and how the game uses it.
struct AdSettings {
    std::string appId;                            // 7 decimal digits
    std::string bannerSlotId;                     // 9 decimal digits
    std::string fullScreenVideoSlotId;            // 9 decimal digits
    std::vector<std::string> rewardVideoSlotIds;  // 9 decimal digits each, taken in turn; at least one
    AdBackend backend = AdBackend::Android;
    int permissionAskLimit = 3;  // times a refused permission is asked again before the game gives up; >= 0
};
BOOST_DESCRIBE_STRUCT(AdSettings, (),
                      (appId, bannerSlotId, fullScreenVideoSlotId, rewardVideoSlotIds, backend, permissionAskLimit))

// The operator's analytics account. WARNING: appKey is a secret: nothing may log or write it.
struct AnalyticsSettings {
    std::string appKey;  // 24 lowercase hexadecimal digits
    std::string channel;
    std::string eventFile = "analytics.jsonl";  // a plain file name in the data directory
};
BOOST_DESCRIBE_STRUCT(AnalyticsSettings, (), (appKey, channel, eventFile))

// How the simulated Android side behaves (Linux only).
struct AndroidSimulation {
    AdOutcome adOutcome = AdOutcome::Success;
    double answerSeconds = 1.0;            // real seconds before the ad and permission hosts answer; >= 0
    double lateAnswerSeconds = 60.0;       // for AdOutcome::LateAnswer; >= 0
    std::string permissionAnswer = "YES";  // what the permission host answers; "NO" is a refusal
};
BOOST_DESCRIBE_STRUCT(AndroidSimulation, (), (adOutcome, answerSeconds, lateAnswerSeconds, permissionAnswer))

// The platform's settings file: account identifiers and keys, and the simulation of the Android side.
// It lives in the data directory (DataDirectory(), file kFileName), not in the assets: the identifiers are the
// operator's and differ between builds, so they stay out of the game's content and out of the code. A data
// directory without one uses the defaults file shipped with the sources (DefaultsFile()), whose identifiers are
// placeholders of the right forms.
struct PlatformSettings {
    static constexpr const char* kFileName = "platform.json";
    // Names the folder of the shipped defaults file in place of the build's settings folder.
    static constexpr const char* kSettingsDirVariable = "ORVANE_SETTINGS_DIR";

    AdSettings ads;
    AnalyticsSettings analytics;
    AndroidSimulation simulation;

    // Reads file by the JSON walker's rules (missing keys keep their defaults). A missing file gives the
    // defaults with an info line; an unreadable or malformed one gives them with an error. Logs name fields, the
    // expected forms and the file, never a value.
    // Refused values, each with an error naming the field:
    // - an account value not of its form above (an absent one included) is emptied: an app id or slot id, so
    //   that the ad bridge can not be built and the game falls back to the stand-alone ads; a rewarded-video
    //   slot id list that is empty or holds one malformed id is emptied whole; an analytics.appKey, so that
    //   analytics records nothing;
    // - a negative ads.permissionAskLimit, an ads.backend that is no member, an answer delay that is negative or
    //   not finite and an analytics.eventFile that is not a plain file name (a path, "." or "..") give their
    //   defaults.
    static PlatformSettings Load(const std::filesystem::path& file);
    // The settings of a data directory: its kFileName when it has one, else the shipped DefaultsFile().
    static PlatformSettings Read(const std::filesystem::path& dataDir);
    // The shipped defaults file: kFileName in the folder that the environment variable kSettingsDirVariable
    // names, else in the build's settings folder (the sources' settings/).
    static std::filesystem::path DefaultsFile();
};
BOOST_DESCRIBE_STRUCT(PlatformSettings, (), (ads, analytics, simulation))

}  // namespace engine
