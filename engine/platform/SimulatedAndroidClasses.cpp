/*
 * Stands in for three Java classes, so that calls made over the Android bridge get answers without
 * a device. RegisterSimulatedAndroidClasses gives the registry one factory per class name; a
 * factory refuses constructor arguments and returns a new object. That object's Call picks a
 * branch by method name and exact argument types, and whatever matches no branch goes to
 * NoSuchMethod. Ad and permission results are not returned from Call: they are queued on the
 * platform's message bus with a delay, and Call itself hands back an empty value.
 */
#include "engine/platform/SimulatedAndroidClasses.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr const char* kAdHost = "com.kettow.adsdklib.Host2Android";
constexpr const char* kPermissionHost = "com.marlop.utils.MHostActivity";
constexpr const char* kSystemUtils = "com.tovrin.androidsystemutils.SystemUtils";

// Gap between the two answers of AdOutcome::DuplicateAnswer.
constexpr double kDuplicateGap = 0.1;

// True when args has one value per listed type, in the same order. Types must match exactly, with
// no conversion: an int32 where an int64 is listed does not match.
template <class... T>
bool Takes(std::span<const AndroidValue> args) {
    // Must come before the fold below, which indexes args once per type and would otherwise read
    // past the end of a shorter list.
    if (args.size() != sizeof...(T)) return false;
    std::size_t i = 0;
    // The && fold runs left to right and stops at the first mismatch, so i always pairs each type
    // with its own argument.
    return (std::holds_alternative<T>(args[i++]) && ...);
}

void NoArguments(const char* className, std::span<const AndroidValue> args) {
    if (!args.empty())
        throw AndroidException(fmt::format("java.lang.NoSuchMethodError: no constructor of {} takes {} argument(s)",
                                           className, args.size()));
}

// NOTE: the platform outlives every simulated object of its engine only while that engine runs; the objects reach
// it through Platform::Current() at each call rather than keeping a pointer.
class AdHost final : public SimulatedAndroidObject {
public:
    AndroidValue Call(std::string_view method, std::span<const AndroidValue> args) override {
        if (method == "InitCSJSDK" && Takes<std::string, std::string>(args)) {
            initialised_ = true;
            Log::Info("android: ad host initialised");
            return {};
        }
        if (method == "ShowRewardVideoAd" && Takes<std::string>(args)) return Video("PullRewardAdSuccess");
        if (method == "ShowFullScrrenVideoAd" && Takes<std::string>(args)) return Video("AdPullFullScreenAdSuccess");
        if (method == "ShowBanner" && Takes<std::string, std::int32_t, std::int32_t, std::int32_t>(args)) {
            Log::Info("android: ad host shows the banner");
            return {};
        }
        if (method == "hideBanner" && args.empty()) {
            Log::Info("android: ad host hides the banner");
            return {};
        }
        NoSuchMethod(kAdHost, method, args);
    }

private:
    // Both kinds of video request end here and differ only in pullMessage, which is used for
    // DuplicateAnswer alone. The simulation settings are fetched again on each request.
    AndroidValue Video(const char* pullMessage) {
        Platform& platform = Platform::Current();
        MessageBus& bus = platform.Bus();
        const AndroidSimulation& sim = platform.Simulation();
        // Checked before the configured outcome, so an uninitialised host reports a load failure
        // even under NoAnswer.
        if (!initialised_) {
            bus.SendAfter(sim.answerSeconds, kAdReceiverObject, "AdLoadFailCallBack", "sdk not initialised");
            return {};
        }
        switch (sim.adOutcome) {
            case AdOutcome::Success:
                bus.SendAfter(sim.answerSeconds, kAdReceiverObject, "AdSuccessCallBack", "");
                break;
            case AdOutcome::LoadFailure:
                bus.SendAfter(sim.answerSeconds, kAdReceiverObject, "AdLoadFailCallBack", "no fill");
                break;
            case AdOutcome::NoAnswer: break;
            case AdOutcome::LateAnswer:
                bus.SendAfter(sim.lateAnswerSeconds, kAdReceiverObject, "AdSuccessCallBack", "");
                break;
            case AdOutcome::DuplicateAnswer:
                // Both answers are queued now, with delays counted from the request: with
                // answerSeconds at 1.0 they are due at 1.0 and 1.1 seconds.
                bus.SendAfter(sim.answerSeconds, kAdReceiverObject, pullMessage, "");
                bus.SendAfter(sim.answerSeconds + kDuplicateGap, kAdReceiverObject, "AdSuccessCallBack", "");
                break;
        }
        return {};
    }

    // Belongs to this object: a newly constructed host needs its own "InitCSJSDK" call. Nothing
    // sets it back to false.
    bool initialised_ = false;
};

class PermissionHost final : public SimulatedAndroidObject {
public:
    AndroidValue Call(std::string_view method, std::span<const AndroidValue> args) override {
        if (method == "RequestPermission" && Takes<std::string, std::string>(args)) {
            Platform& platform = Platform::Current();
            // The caller chooses where the answer goes: the first argument is the receiving
            // object, the second its method. Takes has already confirmed both are strings, so
            // std::get cannot throw here.
            platform.Bus().SendAfter(platform.Simulation().answerSeconds, std::get<std::string>(args[0]),
                                     std::get<std::string>(args[1]), platform.Simulation().permissionAnswer);
            return {};
        }
        NoSuchMethod(kPermissionHost, method, args);
    }
};

class SystemUtils final : public SimulatedAndroidObject {
public:
    AndroidValue Call(std::string_view method, std::span<const AndroidValue> args) override {
        if (method == "PlayVibrate" && Takes<std::vector<std::int64_t>, std::int32_t>(args)) {
            Log::Info("android: vibrate pattern {} repeat {}", AndroidValueText(args[0]),
                      std::get<std::int32_t>(args[1]));
            return {};
        }
        NoSuchMethod(kSystemUtils, method, args);
    }
};

}  // namespace

void RegisterSimulatedAndroidClasses(AndroidClassRegistry& registry) {
    // The argument check runs first, so a refused construction throws before any object exists.
    registry.Add(kAdHost, [](std::span<const AndroidValue> args) {
        NoArguments(kAdHost, args);
        return std::make_unique<AdHost>();
    });
    registry.Add(kPermissionHost, [](std::span<const AndroidValue> args) {
        NoArguments(kPermissionHost, args);
        return std::make_unique<PermissionHost>();
    });
    registry.Add(kSystemUtils, [](std::span<const AndroidValue> args) {
        NoArguments(kSystemUtils, args);
        return std::make_unique<SystemUtils>();
    });
}

}  // namespace engine
