/*
 * Tests the static front through which ads, vibration and purchases are requested, by installing
 * controllers that record what reaches them. The ad wrappers are listed once in a table, which is
 * replayed both with a controller and without one. Purchases are looked up by product name in an
 * installed table before the controller is asked. Because the front keeps its state between tests,
 * the fixture clears it on both sides. Two small suites at the end cover EmptyADCtrler and the
 * IAPInfo constructors directly.
 */
#include "framework/app/platform/PlatformTools.h"

#include "framework/app/platform/EmptyADCtrler.h"
#include "framework/app/platform/IAPInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a controller was asked, one call each.
struct Request {
    std::string op;
    ADType type;
    std::string slot;
    // Records only whether a callback was passed, since std::function objects cannot be compared
    // with each other.
    bool hasResult;
    bool hasShow;
    // Compares the fields one after another, so a single EXPECT_EQ covers the whole request.
    bool operator==(const Request&) const = default;
};

class RecordingAD final : public IADCtrler {
public:
    std::vector<Request> calls;
    // Preloading has no show callback in its signature, so that flag is fixed to false.
    void PreLoadAd(ADType type, const std::string& slot, ADResultAction onResult) override {
        calls.push_back({"PreLoad", type, slot, bool(onResult), false});
    }
    void ShowAd(ADType type, const std::string& slot, ADResultAction onResult, ADShowAction onShow) override {
        calls.push_back({"Show", type, slot, bool(onResult), bool(onShow)});
    }
    void HideAd(ADType type, const std::string& slot) override { calls.push_back({"Hide", type, slot, false, false}); }
};

// Each method records its own name, so the test can use one string both as label and as expected
// call.
class RecordingVibrate final : public IVibrateCtrler {
public:
    std::vector<std::string> calls;
    void VibrateLong() override { calls.push_back("VibrateLong"); }
    void VibrateShortLight() override { calls.push_back("VibrateShortLight"); }
    void VibrateShortHeavy() override { calls.push_back("VibrateShortHeavy"); }
    void Vibrate() override { calls.push_back("Vibrate"); }
    void VibrateLongIG() override { calls.push_back("VibrateLongIG"); }
    void VibrateShortLightIG() override { calls.push_back("VibrateShortLightIG"); }
    void VibrateShortHeavyIG() override { calls.push_back("VibrateShortHeavyIG"); }
    void VibrateIG() override { calls.push_back("VibrateIG"); }
};

class RecordingIAP final : public IIAPCtrler {
public:
    std::vector<std::string> bought;
    // Answers with success before returning, so a test can read the outcome right after the
    // purchase call. The callback may be empty.
    void BuyProduct(const std::string& id, IAPResultAction onResult) override {
        bought.push_back(id);
        if (onResult) onResult(IAPResult{true, IAPFailReason::None});
    }
    void CheckProduct(const std::string&, IAPResultAction) override {}
};

// The front is process state: every test starts from nothing installed.
class PlatformToolsTest : public ::testing::Test {
protected:
    // Clearing before the test protects it from state left elsewhere, and clearing afterwards
    // releases the controllers that the test installed.
    PlatformToolsTest() { Reset(); }
    ~PlatformToolsTest() override { Reset(); }
    static void Reset() {
        PlatformTools::InitAD(nullptr);
        PlatformTools::InitVibrate(nullptr);
        PlatformTools::InitIAP({}, nullptr);
        PlatformTools::isVibrate = false;
    }
};

// These do nothing but are not empty, so they convert to true and show up as passed callbacks in
// the records.
const ADResultAction kResult = [](const ADResult&) {};
const ADShowAction kShow = [] {};

// One wrapper call with the request it must produce. The name is there to identify the entry in a
// failure message.
struct Forward {
    const char* name;
    std::function<void()> call;
    Request expected;
};

// The expected flags show what each wrapper leaves out: the banner call has no result callback,
// and the skippable overload with two arguments passes no show callback. Overloads without a slot
// forward an empty one. A new wrapper needs an entry here to be covered by both tests that replay
// the table.
std::vector<Forward> Forwards() {
    return {
        {"ShowAd",
         [] { PlatformTools::ShowAd(ADType::Video, "s", kResult, kShow); },
         {"Show", ADType::Video, "s", true, true}},
        {"ShowBannerAd", [] { PlatformTools::ShowBannerAd("b", kShow); }, {"Show", ADType::Banner, "b", false, true}},
        {"ShowVideoAd()", [] { PlatformTools::ShowVideoAd(kResult, kShow); }, {"Show", ADType::Video, "", true, true}},
        {"ShowVideoAd(slot)",
         [] { PlatformTools::ShowVideoAd("v", kResult, kShow); },
         {"Show", ADType::Video, "v", true, true}},
        {"ShowVideoSkipableAd()",
         [] { PlatformTools::ShowVideoSkipableAd(kResult, kShow); },
         {"Show", ADType::VideoSkipable, "", true, true}},
        {"ShowVideoSkipableAd(slot, r, s)",
         [] { PlatformTools::ShowVideoSkipableAd("k", kResult, kShow); },
         {"Show", ADType::VideoSkipable, "k", true, true}},
        {"ShowVideoSkipableAd(slot, r)",
         [] { PlatformTools::ShowVideoSkipableAd("k", kResult); },
         {"Show", ADType::VideoSkipable, "k", true, false}},
        {"PreLoadAd",
         [] { PlatformTools::PreLoadAd(ADType::Banner, "p", kResult); },
         {"PreLoad", ADType::Banner, "p", true, false}},
        {"HideAd", [] { PlatformTools::HideAd(ADType::Video, "h"); }, {"Hide", ADType::Video, "h", false, false}},
        {"HideBannerAd", [] { PlatformTools::HideBannerAd("h"); }, {"Hide", ADType::Banner, "h", false, false}},
        {"HideVideoAd", [] { PlatformTools::HideVideoAd("h"); }, {"Hide", ADType::Video, "h", false, false}},
        {"HideVideoSkipableAd",
         [] { PlatformTools::HideVideoSkipableAd("h"); },
         {"Hide", ADType::VideoSkipable, "h", false, false}},
    };
}

TEST_F(PlatformToolsTest, EachAdOperationReachesTheControllerWithItsTypeSlotAndCallbacks) {
    auto ad = std::make_shared<RecordingAD>();
    PlatformTools::InitAD(ad);
    for (const Forward& f : Forwards()) {
        ad->calls.clear();
        f.call();
        // Has to be an ASSERT, because the next line reads the first element. It also catches a
        // wrapper that forwards twice.
        ASSERT_EQ(ad->calls.size(), 1u) << f.name;
        EXPECT_EQ(ad->calls[0], f.expected) << f.name;
    }
}

// Requests without a controller are dropped silently: callers get neither a show nor a failure
// result, so they must not wait for an answer.
TEST_F(PlatformToolsTest, WithoutAnAdControllerEveryRequestIsDroppedAndNoCallbackRuns) {
    int called = 0;
    PlatformTools::ShowAd(ADType::Video, "s", [&](const ADResult&) { ++called; }, [&] { ++called; });
    PlatformTools::ShowBannerAd("b", [&] { ++called; });
    PlatformTools::ShowVideoSkipableAd("k", [&](const ADResult&) { ++called; });
    for (const Forward& f : Forwards()) f.call();  // none of them may fail
    EXPECT_EQ(called, 0);
}

// Installing replaces the earlier controller and does not add to it. After the null controller the
// second one still counts 1, so the last request went nowhere.
TEST_F(PlatformToolsTest, ASecondControllerReplacesTheFirstAndNoneTurnsAdsOff) {
    auto first = std::make_shared<RecordingAD>();
    auto second = std::make_shared<RecordingAD>();
    PlatformTools::InitAD(first);
    PlatformTools::InitAD(second);
    PlatformTools::ShowVideoAd(kResult, kShow);
    EXPECT_TRUE(first->calls.empty());
    EXPECT_EQ(second->calls.size(), 1u);
    PlatformTools::InitAD(nullptr);
    PlatformTools::ShowVideoAd(kResult, kShow);
    EXPECT_EQ(second->calls.size(), 1u);
}

TEST_F(PlatformToolsTest, VibrationFollowsTheSwitchForAllEightOperations) {
    auto vc = std::make_shared<RecordingVibrate>();
    PlatformTools::InitVibrate(vc);
    const std::vector<std::pair<std::string, void (*)()>> ops = {
        {"VibrateLong", &PlatformTools::VibrateLong},
        {"VibrateShortLight", &PlatformTools::VibrateShortLight},
        {"VibrateShortHeavy", &PlatformTools::VibrateShortHeavy},
        {"Vibrate", &PlatformTools::Vibrate},
        {"VibrateLongIG", &PlatformTools::VibrateLongIG},
        {"VibrateShortLightIG", &PlatformTools::VibrateShortLightIG},
        {"VibrateShortHeavyIG", &PlatformTools::VibrateShortHeavyIG},
        {"VibrateIG", &PlatformTools::VibrateIG},
    };
    // The controller is installed but the switch is still off from the reset, so the whole round
    // must leave no call.
    for (const auto& op : ops) op.second();
    EXPECT_TRUE(vc->calls.empty());

    PlatformTools::isVibrate = true;
    for (const auto& op : ops) {
        // Cleared before each operation so that the comparison also fails if one of them forwards
        // an additional call.
        vc->calls.clear();
        op.second();
        EXPECT_EQ(vc->calls, std::vector<std::string>{op.first});
    }
}

// Passes by returning normally. The switch alone must not lead to a call through the missing
// controller.
TEST_F(PlatformToolsTest, VibrationWithTheSwitchOnButNoControllerDoesNothing) {
    PlatformTools::isVibrate = true;
    PlatformTools::VibrateShortHeavy();
    SUCCEED();
}

// Four purchases are tried and one gets through. The first has neither table nor controller, the
// second has no controller and the third has no entry for GoldL. The last finds GoldM and sends
// its id.
TEST_F(PlatformToolsTest, BuyProductSendsTheEntryIdAndDropsWhatCannotBeForwarded) {
    auto iap = std::make_shared<RecordingIAP>();
    int answers = 0;
    // Adding the bool counts successes. A failure result would add 0 and so would not be noticed
    // by this counter.
    const IAPResultAction count = [&](const IAPResult& r) { answers += r.isSuccess; };

    PlatformTools::BuyProduct(PlatformTools::IAPType::GoldM, count);  // nothing installed
    std::map<std::string, IAPInfo> table;
    // The key is the name of the enum value, while the controller receives the id. The two differ
    // here so that a mix-up would show.
    table.emplace("GoldM", IAPInfo("store.gold.m", "中量金币"));
    PlatformTools::InitIAP(table, nullptr);
    PlatformTools::BuyProduct(PlatformTools::IAPType::GoldM, count);  // no controller
    PlatformTools::InitIAP(table, iap);
    PlatformTools::BuyProduct(PlatformTools::IAPType::GoldL, count);  // no entry
    PlatformTools::BuyProduct(PlatformTools::IAPType::GoldM, count);

    EXPECT_EQ(iap->bought, std::vector<std::string>{"store.gold.m"});
    EXPECT_EQ(answers, 1);
}

// Both callbacks run before ShowAd returns, the show first and the result second, so the local
// list can be checked at once for each type.
TEST(EmptyADCtrlerTest, ShowsThenSucceedsWithinTheCallForEveryType) {
    EmptyADCtrler ad;
    for (ADType type : {ADType::Banner, ADType::Video, ADType::VideoSkipable}) {
        std::vector<std::string> order;
        ad.ShowAd(
            type, "",
            [&](const ADResult& r) {
                // Folds success, reason and error code into one word, so the final comparison
                // covers order and content together.
                order.push_back(r.isSuccess && r.failReason == ADFailReason::None && r.errorCode == 0 ? "ok" : "bad");
            },
            [&] { order.push_back("show"); });
        EXPECT_EQ(order, (std::vector<std::string>{"show", "ok"}));
    }
    ad.ShowAd(ADType::Video, "", nullptr, nullptr);  // neither callback given
}

// Without an explicit kind the constructor picks Each. The longer form takes the kind first, and
// the different strings "a" and "b" would reveal swapped id and info.
TEST(IAPInfoTest, TheConstructorsChooseTheKind) {
    const IAPInfo each("id", "info");
    EXPECT_EQ(each.type, IAPInfo::Type::Each);
    EXPECT_EQ(each.bb, nullptr);
    const IAPInfo typed(IAPInfo::Type::Once, "a", "b");
    EXPECT_EQ(typed.type, IAPInfo::Type::Once);
    EXPECT_EQ(typed.id, "a");
    EXPECT_EQ(typed.info, "b");
}

}  // namespace
