/*
 * Gives platform tests an engine with a scratch directory, and a component that records the
 * messages reaching it. The constructor only prepares the directory, so a test can put a settings
 * file there before it installs a platform.
 */
#pragma once

#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

// A receiver that notes "method(argument)" for the methods it declares, and throws for "Fail".
class NoteReceiver : public Behaviour, public MessageReceiver {
public:
    // For a name outside this list ReceiveMessage returns false, which the bus reports as a
    // missing receiver.
    std::vector<std::string> methods{"AdSuccessCallBack",
                                     "AdLoadFailCallBack",
                                     "PullRewardAdSuccess",
                                     "AdPullFullScreenAdSuccess",
                                     "PermissionCallBack",
                                     "Ping",
                                     "Fail"};
    std::vector<std::string> received;
    // Optional; runs once the new entry is in received, and not for Fail or an undeclared method.
    std::function<void()> onReceive;

    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        if (std::find(methods.begin(), methods.end(), method) == methods.end()) return false;
        // Thrown before anything is noted, so a failed call leaves received unchanged.
        if (method == "Fail") throw std::runtime_error("receiver failed");
        received.push_back(std::string(method) + "(" + argument + ")");
        if (onReceive) onReceive();
        return true;
    }
};

// An engine with a platform installed on a fresh temporary data directory, removed afterwards.
class PlatformFixture : public EngineFixture {
protected:
    PlatformFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  ("orvane-platform-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that ended without its destructor may have left a directory of the same name.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    ~PlatformFixture() override { std::filesystem::remove_all(dataDir); }

    // Passes settings even when the caller gives none; tests of the settings file call
    // Platform::Install without them instead.
    Platform& Install(PlatformSettings settings = {}) {
        return Platform::Install({.settings = std::move(settings), .dataDir = dataDir});
    }

    std::filesystem::path dataDir;
};

}  // namespace engine::testing
