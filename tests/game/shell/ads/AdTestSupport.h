#pragma once

#include "tests/support/EngineFixture.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/ads/PlatformAdCtrler.h"
#include "game/shell/ads/RegisterShellAdTypes.h"
#include "framework/app/facade/FrameworkFacade.h"
#include "framework/app/platform/PlatformTools.h"
#include "framework/app/ui/RegisterAppUiTypes.h"
#include "framework/app/ui/ToasePanel.h"
#include "engine/core/Scene.h"  // FrameworkFacade.h needs the complete type
#include "engine/platform/Platform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Enum.h"
#include "engine/res/Resources.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace adtest {

// An application root with the game's common panels (toasts, dialogs) whose platform step installs the ad
// controller the game would: MakePlatformAdCtrler.
class AdTestRoot final : public FrameworkFacade<AdTestRoot> {
public:
    std::string projectName() const override { return "AdTest"; }

protected:
    std::shared_ptr<UIMgr::CreateConfigs> Init_GetUIConfig() override {
        auto dict = FrameworkFacade::Init_GetUIConfig();
        GetUITypeWithEnum<UIMgr::CommonUIName>(
            engine::ClassRegistry::Global(), "",
            [&](const engine::ClassEntry* type) { CollotUIDict(*dict, "Prefab/UI/Common/", type->Name(), type); });
        return dict;
    }
    std::shared_ptr<IADCtrler> InitPlatformAD() override { return Orvane::MakePlatformAdCtrler(*this); }
};

// Account values no log may show.
inline constexpr const char* kAppId = "7654321";
inline constexpr const char* kBannerId = "911111111";
inline constexpr const char* kFullScreenId = "922222222";
inline constexpr const char* kRewardId = "933333333";
inline constexpr const char* kAppKey = "0123456789abcdef01234567";

inline engine::PlatformSettings TestSettings() {
    engine::PlatformSettings s;
    s.ads.appId = kAppId;
    s.ads.bannerSlotId = kBannerId;
    s.ads.fullScreenVideoSlotId = kFullScreenId;
    s.ads.rewardVideoSlotIds = {kRewardId};
    s.analytics.appKey = kAppKey;
    s.analytics.channel = "test";
    return s;
}

// A headless engine whose platform has the given settings, the test root built on it and the game's ad
// controller over that root; every event of the ad controller noted as "OnVideoCall #id", with the result
// ("OnVideoRsl #id true None").
class AdFixture : public engine::testing::EngineFixture {
protected:
    AdFixture() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterAppUiTypes(engine::ClassRegistry::Global());
        Orvane::RegisterShellAdTypes(engine::ClassRegistry::Global());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder right below the temporary directory: parameterised names hold "/", which would nest it and
        // leave its parents behind.
        std::string folder = fmt::format("orvane-ads-{}-{}-{}", ::getpid(), info->test_suite_name(), info->name());
        std::replace(folder.begin(), folder.end(), '/', '-');
        dataDir = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    ~AdFixture() override {
        ad.reset();
        PlatformTools::InitAD(nullptr);
        PlatformTools::InitVibrate(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    // Installs the platform with settings, then builds the root (which installs its ad controller) and the
    // ad controller.
    void Boot(engine::PlatformSettings settings = TestSettings()) {
        engine::Platform::Install({.settings = std::move(settings), .dataDir = dataDir});
        root = AdTestRoot::Instance();
        ad = std::make_unique<Orvane::AdCtrler>(*root);
        for (const auto& m : engine::EnumMembers<Orvane::AdCtrler::Event>()) {
            const std::string name(m.name);
            root->ec().On(m.name, EventCenter<engine::Box>::Handler([this, name](const engine::Box& b) {
                              const auto& ctx = b.As<std::shared_ptr<Orvane::AdCtrler::Context>>();
                              std::string line = fmt::format("{} #{}", name, ctx->id);
                              if (name == "OnVideoRsl")
                                  line +=
                                      fmt::format(" {} {}", ctx->rsl.isSuccess, engine::EnumName(ctx->rsl.failReason));
                              events.push_back(line);
                          }));
        }
    }

    engine::AndroidSimulation& Simulation() { return engine::Platform::Current().Simulation(); }
    bool Blocked() const { return root->ui()->inputBlock->ActiveSelf(); }
    // The toast's text while it is up, else empty.
    std::string Toast() const {
        engine::Ref<ToasePanel> t = root->ui()->GetPanel<ToasePanel>("ToasePanel");
        return t && t->Owner().ActiveSelf() ? t->msgTxt->text : std::string();
    }
    bool SoundHeld() const { return root->audio()->tempMute(); }
    std::size_t LogCount(engine::LogLevel level, std::string_view fragment) const {
        std::size_t n = 0;
        for (const std::string& t : log.Texts(level)) n += t.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    // No log entry shows an account value.
    void ExpectNoAccountValueLogged() const {
        for (const engine::LogEntry& e : log.Entries())
            for (const char* secret : {kAppId, kBannerId, kFullScreenId, kRewardId, kAppKey})
                EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
    }

    std::filesystem::path dataDir;
    engine::Ref<AdTestRoot> root;
    std::unique_ptr<Orvane::AdCtrler> ad;
    std::vector<std::string> events;
};

}  // namespace adtest
