// The platform settings reader and the Android side's messages to the game's ad receiver. An input is a settings
// file, a line "%%", then messages, one a line: object, method and argument separated by tabs. The settings are
// read from the data folder as the game reads them and installed; the receiver wakes; the simulated Android side
// is asked for what the game asks it (under the settings' ids and answers), then the messages are sent and a few
// seconds of frames deliver them together with the simulated answers.
#include "game/shell/ads/CSJAndroidAdCallBackListener.h"
#include "game/shell/ads/CSJAndroidCtrler.h"
#include "engine/base/Log.h"
#include "engine/platform/AndroidObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSettings.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kSeparator = "\n%%\n";

// A bridge call as the ad controller makes it: a failure of the Android side is logged, not passed on.
template <class F>
void AndroidCall(F call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

void AskTheAndroidSide(const engine::PlatformSettings& settings) {
    using Orvane::CSJAndroidCtrler;
    engine::AndroidObject host;
    AndroidCall([&] { host = engine::AndroidObject(CSJAndroidCtrler::PACKAGE_NAME); });
    AndroidCall([&] { host.Call("InitCSJSDK", settings.ads.appId, std::string("ANY_NAME")); });
    for (const std::string& slot : settings.ads.rewardVideoSlotIds)
        AndroidCall([&] { host.Call("ShowRewardVideoAd", slot); });
    AndroidCall([&] { host.Call("ShowFullScrrenVideoAd", settings.ads.fullScreenVideoSlotId); });
    AndroidCall([&] {
        engine::AndroidObject activity(CSJAndroidCtrler::ACTIVITY_NAME);
        activity.Call("RequestPermission", std::string("GameEntry"), std::string("PermissionCallBack"));
    });
}

void SendMessages(std::string_view lines) {
    engine::MessageBus& bus = engine::Platform::Current().Bus();
    while (!lines.empty()) {
        std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos) continue;
        bus.Send(std::string(line.substr(0, first)), std::string(line.substr(first + 1, second - first - 1)),
                 std::string(line.substr(second + 1)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::size_t split = text.find(kSeparator);
    const std::filesystem::path dataDir = fuzz::Scratch() / "data";
    fuzz::WriteFile(dataDir / engine::PlatformSettings::kFileName, text.substr(0, split));
    const std::string_view messages =
        split == std::string_view::npos ? std::string_view{} : text.substr(split + kSeparator.size());

    fuzz::Headless headless;
    const engine::PlatformSettings settings = engine::PlatformSettings::Read(dataDir);
    engine::Platform::Install({.settings = settings, .dataDir = dataDir});
    engine::Ref<Orvane::CSJAndroidAdCallBackListener> receiver = Orvane::CSJAndroidAdCallBackListener::Create();
    int results = 0;
    receiver->onResult = [&results](const ADResult&) { ++results; };
    receiver->onPermission = [&results](const std::string&) { ++results; };
    headless.StepFrames(1);  // wakes: its messages are allowed from now on

    AskTheAndroidSide(settings);
    SendMessages(messages);
    headless.StepFrames(6, 0.5);
    return 0;
}
