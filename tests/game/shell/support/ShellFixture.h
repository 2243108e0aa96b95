#pragma once

#include "tests/support/EngineFixture.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/config/JsonManager.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/RoleMgr.h"
#include "game/shell/startup/GlobalConfig.h"
#include "engine/core/DeviceId.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace Orvane::testing {

// Drops every static the shell builds on first use, so the next use builds it again (as in a new run).
inline void ResetShellStatics() {
    ItemCard::Mgr::Reset();
    Role::Mgr::Reset();
    Config::ItemCard::Base::Reset();
    Config::Role::Base::Reset();
    JsonManager::Reset();
    GlobalConfig::Reset();
}

// A temporary folder for one test, removed with it.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two runs of the same test (two builds tested at once) apart; "/" of parameterised
        // names would nest folders that the clean-up does not reach.
        std::string name = std::string("orvane-shell-") + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                           "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

// A headless engine with an in-memory store, fresh shell statics, the shipped configuration loaded and the clock
// at noon UTC of kToday; a device identifier from a machine id of the test's own.
class ShellFixture : public engine::testing::EngineFixture {
protected:
    static constexpr std::chrono::year_month_day kToday{std::chrono::year{2026}, std::chrono::month{12},
                                                        std::chrono::day{27}};

    ShellFixture() {
        ResetShellStatics();
        clock->SetUtc(std::chrono::sys_days{kToday} + std::chrono::hours{12});
        machineId_ = temp.Write("machine-id", "0123456789abcdef0123456789abcdef\n");
    }
    ~ShellFixture() override { ResetShellStatics(); }

    static std::int32_t TodayNumber() {
        return static_cast<std::int32_t>(std::chrono::sys_days{kToday}.time_since_epoch().count());
    }
    void LoadShippedConfig() { CfgMgr().LoadAndInitSelf(); }
    DataMgrOptions Options() const {
        return {.device = engine::DeviceIdOptions{.fallbackFile = {}, .machineIdFiles = {machineId_}}};
    }
    std::string ExpectedDeviceId() const { return engine::DeviceId(*Options().device); }
    engine::PrefStore& Store() { return GetEngine().Prefs(); }

    TempDir temp;

private:
    std::filesystem::path machineId_;
};

}  // namespace Orvane::testing
