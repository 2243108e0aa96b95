#include "game/shell/ads/CSJAndroidCtrler.h"

#include "tests/game/shell/ads/AdTestSupport.h"
#include "game/shell/ads/CSJAndroidAdCallBackListener.h"
#include "game/shell/ads/PlatformAdCtrler.h"
#include "game/shell/common/GameEvent.h"
#include "framework/app/platform/FakeADCtrler.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using adtest::AdFixture;
using engine::LogLevel;
using Orvane::CSJAndroidCtrler;

class CSJAndroidCtrlerTest : public AdFixture {};

struct RotationCase {
    const char* name;
    std::vector<std::string> ids;
    std::vector<std::string> expected;
};

// Test names and printed values from the cases' own names: gtest would print the bytes of the record.
template <class C>
std::string CaseName(const ::testing::TestParamInfo<C>& info) {
    return info.param.name;
}
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class SlotRotationTest : public AdFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(SlotRotationTest, RewardedSlotIdsAreTakenInTurn) {
    engine::PlatformSettings settings = adtest::TestSettings();
    settings.ads.rewardVideoSlotIds = GetParam().ids;
    Boot(settings);
    // The first id goes to a request through the front, the others are read here.
    ad->ShowRewardVideo(Orvane::AdSlot::DrawCard, [] {});
    std::vector<std::string> seen{GetParam().expected.front()};
    EXPECT_EQ(CSJAndroidCtrler::INDEX_REWARD_VIDEO_ADS, 1);
    while (seen.size() < GetParam().expected.size()) seen.push_back(CSJAndroidCtrler::SLOT_ID_REWARD_VIDEO_AD());
    EXPECT_EQ(seen, GetParam().expected);
    // A position past the end (the list got shorter) starts again at the first id.
    CSJAndroidCtrler::INDEX_REWARD_VIDEO_ADS = 7;
    EXPECT_EQ(CSJAndroidCtrler::SLOT_ID_REWARD_VIDEO_AD(), GetParam().ids.front());
}

INSTANTIATE_TEST_SUITE_P(
    Ids, SlotRotationTest,
    ::testing::Values(RotationCase{"OneId", {"900000001"}, {"900000001", "900000001", "900000001"}},
                      RotationCase{"ThreeIds",
                                   {"900000001", "900000002", "900000003"},
                                   {"900000001", "900000002", "900000003", "900000001"}}),
    CaseName<RotationCase>);

class PermissionLimitTest : public AdFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PermissionLimitTest, ARefusedPermissionIsAskedAgainAtMostTheLimit) {
    const int limit = GetParam();
    engine::PlatformSettings settings = adtest::TestSettings();
    settings.ads.permissionAskLimit = limit;
    settings.simulation.permissionAnswer = "NO";
    Boot(settings);
    AdvanceSeconds(limit + 5.0);  // one answer a second
    EXPECT_EQ(LogCount(LogLevel::Info, "[PermissionCallBack]NO"), static_cast<std::size_t>(limit + 1));
    EXPECT_EQ(LogCount(LogLevel::Warning, "[CSJCtrler] - [OnPermission] refused"), 1u);
    AdvanceSeconds(5);
    EXPECT_EQ(LogCount(LogLevel::Info, "[PermissionCallBack]NO"), static_cast<std::size_t>(limit + 1));
}

INSTANTIATE_TEST_SUITE_P(Limits, PermissionLimitTest, ::testing::Values(0, 1, 3));

class PermissionAnswerTest : public AdFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PermissionAnswerTest, AnyOtherAnswerEndsTheExchange) {
    engine::PlatformSettings settings = adtest::TestSettings();
    settings.simulation.permissionAnswer = GetParam();
    Boot(settings);
    AdvanceSeconds(5);
    EXPECT_EQ(LogCount(LogLevel::Info, "[PermissionCallBack]"), 1u);
    EXPECT_EQ(LogCount(LogLevel::Warning, "[OnPermission]"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, PermissionAnswerTest, ::testing::Values("YES", "", "no"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return *info.param ? std::string(info.param) : std::string("Empty");
                         });

TEST_F(CSJAndroidCtrlerTest, TheBridgeInitialisesTheAdHostAndLogsItsSteps) {
    Boot();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CSJCtrler] - [Ctor]"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CSJCtrler] - [Init]"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "android: ad host initialised"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "[Init][error]"));
    engine::Ref<engine::SceneObject> entry = engine::SceneObject::Find("GameEntry");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->GetComponent<Orvane::CSJAndroidAdCallBackListener>());
    EXPECT_TRUE(engine::ClassRegistry::Global().Find("Orvane.CSJAndroidAdCallBackListener"));
    ExpectNoAccountValueLogged();
}

TEST_F(CSJAndroidCtrlerTest, EachMessageOfTheAdLibraryHasItsEffect) {
    Boot();
    engine::Ref<Orvane::CSJAndroidAdCallBackListener> receiver =
        engine::SceneObject::Find("GameEntry")->GetComponent<Orvane::CSJAndroidAdCallBackListener>();
    ASSERT_TRUE(receiver);
    std::vector<std::string> results;
    receiver->onResult = [&](const ADResult& r) {
        results.push_back(fmt::format("{} {}", r.isSuccess, engine::EnumName(r.failReason)));
    };
    struct Case {
        const char* method;
        const char* result;  // none: no result
    };
    for (const Case& c : {Case{"AdSuccessCallBack", "true None"}, Case{"PullRewardAdSuccess", "true None"},
                          Case{"AdPullFullScreenAdSuccess", "true None"}, Case{"AdLoadFailCallBack", "false NotReady"},
                          Case{"SplashAdShow", nullptr}, Case{"SplashAdClose", nullptr}, Case{"InfoAdShow", nullptr}}) {
        results.clear();
        ASSERT_TRUE(engine::Platform::Current().Bus().Send("GameEntry", c.method, "x")) << c.method;
        StepFrames(1);
        EXPECT_TRUE(log.Contains(LogLevel::Info, fmt::format("[CSJAndroidAdCallBackListener] - [{}]x", c.method)));
        EXPECT_EQ(results, c.result ? std::vector<std::string>{c.result} : std::vector<std::string>{}) << c.method;
    }
}

// A forged newline, carriage return and ESC on their way to the log.
struct ForgedCase {
    const char* name;
    const char* settings;  // a settings file whose simulation part is used; none: the test settings
    const char* message;   // sent to the receiver; none: nothing sent
    const char* line;      // the one line logged
};
void PrintTo(const ForgedCase& c, std::ostream* os) { *os << c.name; }

class LogForgeryTest : public AdFixture, public ::testing::WithParamInterface<ForgedCase> {};

TEST_P(LogForgeryTest, AMessageArgumentCanNotForgeALogLine) {
    const ForgedCase& c = GetParam();
    engine::PlatformSettings settings = adtest::TestSettings();
    if (c.settings) {
        std::ofstream(dataDir / "outside.json") << c.settings;
        settings.simulation = engine::PlatformSettings::Load(dataDir / "outside.json").simulation;
    }
    Boot(settings);
    if (c.message) ASSERT_TRUE(engine::Platform::Current().Bus().Send("GameEntry", "SplashAdShow", c.message));
    AdvanceSeconds(5);
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.line));
    EXPECT_EQ(LogCount(LogLevel::Info, "forged"), 1u);
    EXPECT_EQ(LogCount(LogLevel::Error, "forged"), 0u);
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_EQ(e.text.find_first_of("\n\r\x1b"), std::string::npos) << e.text;
}

// The platform's message is the ad library's; the settings value comes back as the permission host's answer.
INSTANTIATE_TEST_SUITE_P(
    Outside, LogForgeryTest,
    ::testing::Values(
        ForgedCase{"PlatformMessage", nullptr, "ok\n[error] forged\r[info] \x1b[2Jcleared",
                   "[CSJAndroidAdCallBackListener] - [SplashAdShow]ok\\n[error] forged\\r[info] \\x1b[2Jcleared"},
        ForgedCase{
            "SettingsValue", R"({"simulation": {"permissionAnswer": "NO\n[error] forged\r[info] \u001b[2Jcleared"}})",
            nullptr,
            "[CSJAndroidAdCallBackListener] - [PermissionCallBack]NO\\n[error] forged\\r[info] \\x1b[2Jcleared"}),
    CaseName<ForgedCase>);

TEST_F(CSJAndroidCtrlerTest, TheReceiverIsHiddenWhileTheGameIsAway) {
    Boot();
    engine::Ref<engine::SceneObject> entry = engine::SceneObject::Find("GameEntry");
    ASSERT_TRUE(entry);
    root->ec().Emit(Orvane::GameEvent::OnProjectLeave, engine::Box{});
    EXPECT_EQ(entry->Name(), "GameEntry_Leaving");
    int paid = 0;
    ad->ShowRewardVideo(Orvane::AdSlot::CdBox, [&] { ++paid; });
    AdvanceSeconds(1.2);
    EXPECT_EQ(paid, 0) << "the answer found no receiver";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object [GameEntry]"));
    root->ec().Emit(Orvane::GameEvent::OnProjectReturn, engine::Box{});
    EXPECT_EQ(entry->Name(), "GameEntry");
}

// The backend the game installs: the bridge unless the settings say otherwise or it can not be built.
struct BackendCase {
    const char* name;
    engine::AdBackend backend;
    std::vector<std::string> ids;
    bool bridge;
};

void PrintTo(const BackendCase& c, std::ostream* os) { *os << c.name; }

class BackendTest : public AdFixture, public ::testing::WithParamInterface<BackendCase> {};

TEST_P(BackendTest, TheFakeControllerStandsInWhenAskedOrWhenTheBridgeCanNotBeBuilt) {
    engine::PlatformSettings settings = adtest::TestSettings();
    settings.ads.backend = GetParam().backend;
    settings.ads.rewardVideoSlotIds = GetParam().ids;
    Boot(settings);  // the root installs what the maker gives
    const bool refused = GetParam().ids.empty();
    EXPECT_EQ(log.Contains(LogLevel::Exception, "ads.rewardVideoSlotIds") ||
                  log.Contains(LogLevel::Error, "ads.rewardVideoSlotIds"),
              refused);
    EXPECT_EQ(bool(engine::SceneObject::Find("GameEntry")), GetParam().bridge) << "only the bridge has a receiver";
    std::shared_ptr<IADCtrler> made = Orvane::MakePlatformAdCtrler(*root);
    EXPECT_EQ(bool(std::dynamic_pointer_cast<CSJAndroidCtrler>(made)), GetParam().bridge);
    EXPECT_EQ(bool(std::dynamic_pointer_cast<FakeADCtrler>(made)), !GetParam().bridge);
}

INSTANTIATE_TEST_SUITE_P(Settings, BackendTest,
                         ::testing::Values(BackendCase{"Bridge", engine::AdBackend::Android, {"900000001"}, true},
                                           BackendCase{"FakeAsked", engine::AdBackend::Fake, {"900000001"}, false},
                                           BackendCase{"NoRewardedId", engine::AdBackend::Android, {}, false}),
                         CaseName<BackendCase>);

// A malformed account value in the settings file: the reader refuses it, the bridge is not built and the
// stand-alone ads stand in.
struct AccountCase {
    const char* name;
    const char* field;  // the refused field; none: a well-formed account
    const char* ads;    // put last in the ads section (the last key wins)
};

void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }

class AccountFileTest : public AdFixture, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(AccountFileTest, AMalformedAccountValueGivesTheFakeController) {
    const AccountCase& c = GetParam();
    std::ofstream(dataDir / "platform.json")
        << R"({"ads": {"appId": "7654321", "bannerSlotId": "911111111", "fullScreenVideoSlotId": "922222222",)"
        << R"("rewardVideoSlotIds": ["933333333"], )" << c.ads << "}}";
    engine::PlatformSettings settings = engine::PlatformSettings::Load(dataDir / "platform.json");
    if (c.field) EXPECT_TRUE(log.Contains(LogLevel::Error, fmt::format("[{}]", c.field)));
    Boot(settings);
    const bool bridge = c.field == nullptr;
    EXPECT_EQ(bool(engine::SceneObject::Find("GameEntry")), bridge) << "only the bridge has a receiver";
    std::shared_ptr<IADCtrler> made = Orvane::MakePlatformAdCtrler(*root);
    EXPECT_EQ(bool(std::dynamic_pointer_cast<CSJAndroidCtrler>(made)), bridge);
    EXPECT_EQ(bool(std::dynamic_pointer_cast<FakeADCtrler>(made)), !bridge);
    if (c.field) EXPECT_TRUE(log.Contains(LogLevel::Exception, fmt::format("[{}]", c.field)));
    ExpectNoAccountValueLogged();
    for (const engine::LogEntry& e : log.Entries()) EXPECT_EQ(e.text.find("not-an-id"), std::string::npos) << e.text;
}

INSTANTIATE_TEST_SUITE_P(Settings, AccountFileTest,
                         ::testing::Values(AccountCase{"WellFormed", nullptr, R"("appId": "7654321")"},
                                           AccountCase{"AppIdNotAnId", "ads.appId", R"("appId": "not-an-id")"},
                                           AccountCase{"EmptyBannerId", "ads.bannerSlotId", R"("bannerSlotId": "")"},
                                           AccountCase{"ShortFullScreenId", "ads.fullScreenVideoSlotId",
                                                       R"("fullScreenVideoSlotId": "92222222")"},
                                           AccountCase{"LettersRewardedId", "ads.rewardVideoSlotIds",
                                                       R"("rewardVideoSlotIds": ["abc"])"},
                                           AccountCase{"NumberRewardedId", "ads.rewardVideoSlotIds",
                                                       R"("rewardVideoSlotIds": [933333333])"}),
                         CaseName<AccountCase>);

}  // namespace
