/*
 * Drives the toast, notice, choice, wait and fade panels through the manager's calls and checks
 * their texts, timing and callbacks. A test shows a panel, finds the instance with Panel() or
 * Shown(), then taps a button by its path or moves time on with AdvanceSeconds. The instances live
 * on between shows, so a second show in a test meets whatever the first one left behind. Two tests
 * hand a UISwitchEvent straight to commonSW in order to choose the show data themselves.
 */
#include "tests/framework/app/ui/UiTestSupport.h"
#include "framework/app/ui/ChoosePanel.h"
#include "framework/app/ui/FadePanel.h"
#include "framework/app/ui/NotifyPanel.h"
#include "framework/app/ui/ToasePanel.h"
#include "framework/app/ui/WaitPanel.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using namespace uitest;

namespace {

// The five common panels made from the game's own templates under assets/Prefab/UI/Common/.
class CommonPanelsTest : public UiFixture {
protected:
    CommonPanelsTest() : UiFixture(false, true) {}

    // Looks the panel up by its class name, which works because each common panel is registered
    // under the name of its class. A panel is made on its first show, so show it before using the
    // result.
    template <class P>
    engine::Ref<P> Panel() {
        return mgr->GetPanel<P>(engine::TypeName<P>());
    }
    // False both for a panel never made and for one that is hidden, so it is safe to ask before
    // the first show.
    bool Shown(std::string_view name) {
        engine::Ref<UIBase> p = mgr->GetPanel(name);
        return p && p->Owner().ActiveSelf();
    }
};

TEST_F(CommonPanelsTest, EveryTemplateLoadsWithItsFieldsBoundUnderCommonRoot) {
    // Nothing is made before its first show, so all five are shown before their fields are read.
    mgr->ShowToase("a", 1);
    mgr->ShowNotify("m", {});
    mgr->ShowChoose("m", {}, {});
    mgr->ShowWait("w");
    mgr->Fade({}, 0.25f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(Panel<ToasePanel>()->msgTxt);
    EXPECT_EQ(mgr->GetPanel<ToasePanel>(UIMgr::CommonUIName::ToasePanel), Panel<ToasePanel>());
    // Asking for an existing panel as another class gives an empty reference, not a wrongly typed
    // one.
    EXPECT_FALSE(mgr->GetPanel<NotifyPanel>(UIMgr::CommonUIName::ToasePanel)) << "of another class";
    engine::Ref<NotifyPanel> n = Panel<NotifyPanel>();
    EXPECT_TRUE(n->titleTxt && n->msgTxt && n->okBtnTxt && n->okBtn);
    engine::Ref<ChoosePanel> c = Panel<ChoosePanel>();
    EXPECT_TRUE(c->titleTxt && c->msgTxt && c->yesBtnTxt && c->noBtnTxt && c->yesBtn && c->noBtn);
    EXPECT_TRUE(Panel<WaitPanel>()->msgTxt);
    EXPECT_TRUE(Panel<FadePanel>()->img);
    for (const char* name : {"ToasePanel", "NotifyPanel", "ChoosePanel", "WaitPanel", "FadePanel"})
        EXPECT_EQ(mgr->GetPanel(name)->GetTransform().Parent(), engine::Ref<engine::Transform>(*mgr->commonRoot()))
            << name;
    EXPECT_FALSE(Panel<ToasePanel>()->GetTransform().Find("Mask")) << "no mask";
    EXPECT_EQ(Panel<NotifyPanel>()->GetTransform().Child(0)->Owner().Name(), "Mask");
}

// The first toast is due to end at 2 s. The second, shown at 1 s, moves that to 3 s, so the panel
// is still up at 2.5 s and gone at 3.1 s.
TEST_F(CommonPanelsTest, AToastShowsItsTextAndHidesAfterTheTimeOfTheLatestCall) {
    mgr->ShowToase("a", 2);
    EXPECT_EQ(Panel<ToasePanel>()->msgTxt->text, "a");
    AdvanceSeconds(1);
    mgr->ShowToase("b", 2);
    EXPECT_EQ(Panel<ToasePanel>()->msgTxt->text, "b");
    AdvanceSeconds(1.5);
    EXPECT_TRUE(Shown("ToasePanel")) << "the first toast's wait was cleared";
    AdvanceSeconds(0.6);
    EXPECT_FALSE(Shown("ToasePanel"));
    EXPECT_EQ(Panel<ToasePanel>()->timer, -1);
}

// Toast a was due at 1 s but is hidden at 0.5 s, when b starts its own 2 s. At 1.5 s b must still
// be up, and at 2.6 s it has ended.
TEST_F(CommonPanelsTest, AToastHiddenByNameLeavesNoTimeOutToCutTheNextOneShort) {
    mgr->ShowToase("a", 1);
    AdvanceSeconds(0.5);
    mgr->HidePanel("ToasePanel");
    mgr->ShowToase("b", 2);
    AdvanceSeconds(1);  // the first toast's time-out would have fallen here
    EXPECT_TRUE(Shown("ToasePanel"));
    AdvanceSeconds(1.1);
    EXPECT_FALSE(Shown("ToasePanel"));
}

TEST_F(CommonPanelsTest, ANoticeShowsItsRecordAndItsButtonRunsOnCloseThenHidesIt) {
    std::vector<std::string> seen;
    // The callback samples the panel's state while it runs, which pins the order: onClose first,
    // the hide after it.
    mgr->ShowNotify("消息", [&] { seen.push_back(fmt::format("onClose shown={}", Shown("NotifyPanel"))); });
    engine::Ref<NotifyPanel> n = Panel<NotifyPanel>();
    EXPECT_EQ(n->titleTxt->text, "Notice");
    EXPECT_EQ(n->msgTxt->text, "消息");
    EXPECT_EQ(n->okBtnTxt->text, "OK");
    Tap("CommonRoot/NotifyPanel(Clone)/Window/Card/OkBtn");
    EXPECT_THAT(seen, ElementsAre("onClose shown=true"));
    EXPECT_FALSE(Shown("NotifyPanel"));
    // The hide drops the record, so an old onClose cannot run on a later show.
    EXPECT_FALSE(n->vo);

    mgr->ShowNotify("m", "标题", "好的", {});
    EXPECT_EQ(n->titleTxt->text, "标题");
    EXPECT_EQ(n->okBtnTxt->text, "好的");
    Tap("CommonRoot/NotifyPanel(Clone)/Window/Card/OkBtn");
    EXPECT_FALSE(Shown("NotifyPanel")) << "without onClose it only hides";
}

TEST_F(CommonPanelsTest, TheMaskOfANoticeSwallowsTapsAndDoesNotClose) {
    mgr->ShowNotify("m", {});
    // A point near the corner lies outside the card, so the tap lands on the mask.
    engine::Ref<engine::SceneObject> hit = Events().Tap({10, 10});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(Shown("NotifyPanel"));
    EXPECT_TRUE(hit->GetTransform().IsChildOf(Panel<NotifyPanel>()->GetTransform()));
}

TEST_F(CommonPanelsTest, EitherChoiceButtonRunsOnlyItsOwnActionThenHidesThePanel) {
    struct Case {
        const char* button;
        const char* expected;
    };
    // Both passes use the same panel instance, while seen is new in each. The action left from the
    // first pass must therefore be replaced before the second tap.
    for (const Case& c : {Case{"YesBtn", "yes"}, Case{"NoBtn", "no"}}) {
        std::vector<std::string> seen;
        mgr->ShowChoose("标题", "问题", [&] { seen.push_back("yes"); }, "好", "不", [&] { seen.push_back("no"); });
        engine::Ref<ChoosePanel> p = Panel<ChoosePanel>();
        EXPECT_EQ(p->titleTxt->text, "标题");
        EXPECT_EQ(p->msgTxt->text, "问题");
        EXPECT_EQ(p->yesBtnTxt->text, "好");
        EXPECT_EQ(p->noBtnTxt->text, "不");
        Tap(std::string("CommonRoot/ChoosePanel(Clone)/Window/Card/") + c.button);
        EXPECT_THAT(seen, ElementsAre(c.expected)) << c.button;
        EXPECT_FALSE(Shown("ChoosePanel")) << c.button;
    }
    mgr->ShowChoose("m", {}, {});
    engine::Ref<ChoosePanel> p = Panel<ChoosePanel>();
    EXPECT_EQ(p->titleTxt->text, "Notice");
    EXPECT_EQ(p->yesBtnTxt->text, "OK");
    EXPECT_EQ(p->noBtnTxt->text, "Cancel");
    mgr->HideChoose();
    EXPECT_FALSE(Shown("ChoosePanel"));
}

TEST_F(CommonPanelsTest, AWaitStaysUntilHiddenAndAShowWithoutDataKeepsTheLastText) {
    mgr->ShowWait("x");
    AdvanceSeconds(5);
    EXPECT_TRUE(Shown("WaitPanel"));
    mgr->HideWait();
    EXPECT_FALSE(Shown("WaitPanel"));
    // Showing without data leaves the text field as it was, so x from the first show is still
    // there.
    mgr->ShowWait();
    EXPECT_TRUE(Shown("WaitPanel"));
    EXPECT_EQ(Panel<WaitPanel>()->msgTxt->text, "x");
}

TEST_F(CommonPanelsTest, AFullFadeCoversRunsItsActionUncoversHidesThenRunsTheEnd) {
    std::vector<std::string> seen;
    // Each half takes 0.25 s: nothing has run at 0.2 s, the cover is complete by 0.3 s and the
    // uncovering by 0.6 s. Both callbacks record the panel's state as they run, so the strings
    // prove that the action meets full cover and the end comes after the hide.
    mgr->Fade([&] { seen.push_back(fmt::format("covered alpha={}", Panel<FadePanel>()->img->color.a)); },
              [&] { seen.push_back(fmt::format("end shown={}", Shown("FadePanel"))); }, 0.25f);
    EXPECT_EQ(Panel<FadePanel>()->img->color.a, 0) << "starts transparent";
    AdvanceSeconds(0.2);
    EXPECT_TRUE(seen.empty());
    AdvanceSeconds(0.1);
    EXPECT_THAT(seen, ElementsAre("covered alpha=1"));
    EXPECT_TRUE(Shown("FadePanel"));
    AdvanceSeconds(0.3);
    EXPECT_THAT(seen, ElementsAre("covered alpha=1", "end shown=false"));
    EXPECT_EQ(Panel<FadePanel>()->img->color.a, 0);
    EXPECT_FALSE(Panel<FadePanel>()->vo);
}

TEST_F(CommonPanelsTest, FadeInStaysCoveredUntilAFadeOutRecordArrives) {
    std::vector<std::string> seen;
    mgr->FadeIn([&] { seen.push_back("in"); }, 0.5f);
    AdvanceSeconds(0.55);
    EXPECT_THAT(seen, ElementsAre("in"));
    // Time alone does not lift the cover; it takes the record sent by FadeOut.
    AdvanceSeconds(2);
    EXPECT_TRUE(Shown("FadePanel"));
    EXPECT_EQ(Panel<FadePanel>()->img->color.a, 1);
    mgr->FadeOut([&] { seen.push_back(fmt::format("out shown={}", Shown("FadePanel"))); }, 0.25f);
    AdvanceSeconds(0.3);
    EXPECT_THAT(seen, ElementsAre("in", "out shown=false"));
}

TEST_F(CommonPanelsTest, AFadeInRecordWithOnFadeHandsOverTheUncoverAction) {
    std::function<void()> uncover;
    auto vo = std::make_shared<FadePanel::VO>();
    vo->type = FadePanel::VO::Type::FadeIn;
    // With onFade set, the panel passes out the function that starts the uncovering instead of
    // starting it itself. The test keeps that function and calls it later, and until then
    // onFadeOut must not run.
    vo->onFade = [&](std::function<void()> start) { uncover = std::move(start); };
    bool ended = false;
    vo->onFadeOut = [&] { ended = true; };
    mgr->HidePanel("FadePanel");
    UISwitchEvent e;
    e.showUiName = "FadePanel";
    e.data = vo;
    mgr->commonSW->ShowUI(e);
    AdvanceSeconds(0.3);  // the default duration, 0.25 s
    ASSERT_TRUE(uncover);
    EXPECT_FALSE(ended);
    uncover();
    AdvanceSeconds(0.3);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Shown("FadePanel"));
}

TEST_F(CommonPanelsTest, ShowDataOfTheWrongKindIsLoggedAndThePanelStillShows) {
    UISwitchEvent e;
    e.showUiName = "NotifyPanel";
    // A boxed integer stands where the panel expects its record. The panel ends up with an empty
    // vo, and its button must cope with that.
    e.data = engine::Box(42);
    mgr->commonSW->ShowUI(e);
    EXPECT_TRUE(Shown("NotifyPanel"));
    EXPECT_FALSE(Panel<NotifyPanel>()->vo);
    EXPECT_GE(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 1u);
    Tap("CommonRoot/NotifyPanel(Clone)/Window/Card/OkBtn");
    EXPECT_FALSE(Shown("NotifyPanel")) << "a tap only hides it";
}

}  // namespace
