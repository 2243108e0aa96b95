/*
 * Runs the fake ad and purchase controllers, which answer through panels instead of a store or an
 * ad service: a notice for a video, a choice dialog for skippable videos and purchases, and a
 * toast for banners. Tests open a panel by a request, compare its texts, tap a button by its scene
 * path and check the recorded callbacks. The show callback comes during the request, while the
 * result waits for the tap.
 */
#include "framework/app/platform/FakeADCtrler.h"

#include "tests/framework/app/ui/UiTestSupport.h"
#include "framework/app/platform/FakeIAPCtrler.h"
#include "framework/app/platform/PlatformTools.h"
#include "framework/app/ui/ChoosePanel.h"
#include "framework/app/ui/NotifyPanel.h"
#include "framework/app/ui/ToasePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The stand-alone controllers over the game's own common panels.
class FakeADCtrlerTest : public uitest::UiFixture {
protected:
    FakeADCtrlerTest() : UiFixture(false, true) {}
    // The purchase front is static and would otherwise keep a controller built on this test's
    // panel manager.
    ~FakeADCtrlerTest() override { PlatformTools::InitIAP({}, nullptr); }

    // False both for a panel that was not created yet and for one that exists but is hidden.
    bool Shown(std::string_view name) {
        engine::Ref<UIBase> p = mgr->GetPanel(name);
        return p && p->Owner().ActiveSelf();
    }
    // Works only once a toast has been shown, because the panel is used without a check. The text
    // can still be read after the toast has hidden.
    std::string Toast() { return mgr->GetPanel<ToasePanel>("ToasePanel")->msgTxt->text; }
    void TapChoice(const char* button) { Tap(std::string("CommonRoot/ChoosePanel(Clone)/Window/Card/") + button); }

    std::vector<std::string> seen;
    // Writes a line such as "result true None", so success and reason are compared together.
    ADResultAction record = [this](const ADResult& r) {
        seen.push_back(fmt::format("result {} {}", r.isSuccess, engine::EnumName(r.failReason)));
    };
    ADShowAction shown = [this] { seen.push_back("show"); };
};

TEST_F(FakeADCtrlerTest, AVideoShowsANoticeAndSucceedsOnlyWhenItIsTapped) {
    FakeADCtrler ad(mgr);
    ad.ShowAd(ADType::Video, "slot", record, shown);
    EXPECT_EQ(seen, std::vector<std::string>{"show"});
    engine::Ref<NotifyPanel> n = mgr->GetPanel<NotifyPanel>("NotifyPanel");
    EXPECT_EQ(n->titleTxt->text, "广告时间");
    EXPECT_EQ(n->msgTxt->text, "不可跳过广告");
    EXPECT_EQ(n->okBtnTxt->text, "观看完毕");
    // Two seconds pass without a new entry: the notice does not close or succeed by itself.
    AdvanceSeconds(2);
    EXPECT_EQ(seen.size(), 1u);
    Tap("CommonRoot/NotifyPanel(Clone)/Window/Card/OkBtn");
    EXPECT_EQ(seen, (std::vector<std::string>{"show", "result true None"}));
    EXPECT_FALSE(Shown("NotifyPanel"));
}

TEST_F(FakeADCtrlerTest, ASkippableVideoAnswersByTheChoice) {
    FakeADCtrler ad(mgr);
    struct Case {
        const char* button;
        const char* expected;
    };
    for (const Case& c : {Case{"YesBtn", "result true None"}, Case{"NoBtn", "result false NotCpl"}}) {
        // The same controller and list serve both choices, so the entries of the first must go
        // before the second is compared.
        seen.clear();
        ad.ShowAd(ADType::VideoSkipable, "", record, shown);
        engine::Ref<ChoosePanel> p = mgr->GetPanel<ChoosePanel>("ChoosePanel");
        EXPECT_EQ(p->titleTxt->text, "可跳过的广告");
        EXPECT_EQ(p->msgTxt->text, "广告时间");
        EXPECT_EQ(p->yesBtnTxt->text, "完整观看");
        EXPECT_EQ(p->noBtnTxt->text, "提前关闭");
        TapChoice(c.button);
        EXPECT_EQ(seen, (std::vector<std::string>{"show", c.expected})) << c.button;
        EXPECT_FALSE(Shown("ChoosePanel"));
    }
}

// Toasts follow a count of open banners. The count goes 1, 2, 1, 0 here, and a toast appears just
// on the change from 0 to 1 and on the return to 0.
TEST_F(FakeADCtrlerTest, BannersToastAtTheFirstShowAndTheLastHideAndNeverAnswer) {
    FakeADCtrler ad(mgr);
    ad.ShowAd(ADType::Banner, "", record, shown);
    EXPECT_EQ(Toast(), "显示Banner广告");
    // Waits until the first toast is gone. Otherwise the check after the second show could not
    // tell an old toast from a new one.
    AdvanceSeconds(1.2);
    ASSERT_FALSE(Shown("ToasePanel"));
    ad.ShowAd(ADType::Banner, "", record, shown);
    EXPECT_FALSE(Shown("ToasePanel"));
    ad.HideAd(ADType::Banner, "");
    EXPECT_FALSE(Shown("ToasePanel"));
    ad.HideAd(ADType::Banner, "");
    EXPECT_TRUE(Shown("ToasePanel"));
    EXPECT_EQ(Toast(), "隐藏Banner广告");
    EXPECT_EQ(seen, (std::vector<std::string>{"show", "show"}));
}

// The count stays at 0 for a hide without a show. If it fell to -1, the next show would raise it
// to 0 and the toast for the first banner would be missed.
TEST_F(FakeADCtrlerTest, AStrayBannerHideNeitherToastsNorSwallowsTheNextShow) {
    FakeADCtrler ad(mgr);
    ad.HideAd(ADType::Banner, "");
    EXPECT_EQ(ad.ShowBannerCount(), 0);
    EXPECT_FALSE(Shown("ToasePanel"));
    ad.ShowAd(ADType::Banner, "", nullptr, nullptr);
    EXPECT_TRUE(Shown("ToasePanel"));
    EXPECT_EQ(ad.ShowBannerCount(), 1);
}

// Hiding a video produces a message but leaves the dialog alone, so the pending request can still
// be answered by a tap.
TEST_F(FakeADCtrlerTest, HidingVideosToastsAndLeavesAnOpenDialogOpen) {
    FakeADCtrler ad(mgr);
    ad.ShowAd(ADType::Video, "", record, nullptr);
    ad.HideAd(ADType::Video, "");
    EXPECT_EQ(Toast(), "隐藏视频广告");
    EXPECT_TRUE(Shown("NotifyPanel"));
    ad.HideAd(ADType::VideoSkipable, "");
    EXPECT_EQ(Toast(), "隐藏插屏广告");
}

TEST_F(FakeADCtrlerTest, PurchasesThroughTheFrontAnswerByTheDialog) {
    // With a panel manager as its sole argument, this installs both the product table of three
    // entries and the controller that asks by dialog.
    PlatformTools::InitIAP(mgr);
    ASSERT_EQ(PlatformTools::IAPInfos().size(), 3u);
    EXPECT_EQ(PlatformTools::IAPInfos().at("GoldM").info, "中量金币");
    EXPECT_EQ(PlatformTools::IAPInfos().at("GoldM").id, "");
    EXPECT_EQ(PlatformTools::IAPInfos().at("GoldS").type, IAPInfo::Type::Each);

    std::vector<std::string> answers;
    // Captures the local list by reference, so both purchases have to be answered before the test
    // ends.
    const IAPResultAction note = [&](const IAPResult& r) {
        answers.push_back(fmt::format("{} {}", r.isSuccess, engine::EnumName(r.failReason)));
    };
    PlatformTools::BuyProduct(PlatformTools::IAPType::GoldM, note);
    engine::Ref<ChoosePanel> p = mgr->GetPanel<ChoosePanel>("ChoosePanel");
    EXPECT_EQ(p->titleTxt->text, "购物时间");
    EXPECT_EQ(p->msgTxt->text, "是否购买");
    // Declining is reported with the same reason as closing a skippable ad early.
    TapChoice("NoBtn");
    PlatformTools::BuyProduct(PlatformTools::IAPType::GoldL, note);
    TapChoice("YesBtn");
    EXPECT_EQ(answers, (std::vector<std::string>{"false NotCpl", "true None"}));

    PlatformTools::BuyProduct(PlatformTools::IAPType::GoldS, nullptr);  // no callback: either answer is silent
    TapChoice("YesBtn");
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(Shown("ChoosePanel"));
}

}  // namespace
