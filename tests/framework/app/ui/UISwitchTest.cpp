/*
 * Checks how screens are made, shown, hidden and deleted, and in which order their hooks and the
 * manager's events run. The recording screens and the manager's events write to a journal, and
 * TakeJournal() returns the entries and empties it. A test therefore calls it once to drop the
 * setup entries and again after the step it examines. Refs turn false when their object is
 * destroyed, which happens only when the frame ends, so tests of destruction step one frame before
 * looking.
 */
#include "tests/framework/app/ui/UiTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using namespace uitest;

namespace {

class UISwitchTest : public UiFixture {};

const std::vector<std::string> kShowA = {"PageA.OnPreShow", "PageA.ListenShow", "PageA.OnShow", "UI_SHOW PageA"};

TEST_F(UISwitchTest, FirstShowMakesTheScreenFromItsTemplateAndRunsInitBeforeShow) {
    EXPECT_FALSE(mgr->GetPage("PageA")) << "never shown: nothing made";
    engine::Ref<UIBase> page = mgr->NavigateTo("PageA");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Owner().Name(), "PageA(Clone)");
    EXPECT_EQ(page->GetTransform().Parent(), engine::Ref<engine::Transform>(*mgr->pageRoot()));
    EXPECT_EQ(page->uiName(), "PageA");
    // The three init entries come once, when the screen is made. The event comes last, after the
    // screen's own hooks.
    EXPECT_THAT(TakeJournal(), ElementsAre("PageA.OnPreInit", "PageA.ListenInit", "PageA.OnInit", "PageA.OnPreShow",
                                           "PageA.ListenShow", "PageA.OnShow", "UI_SHOW PageA"));
    EXPECT_EQ(mgr->curPage(), page);
}

TEST_F(UISwitchTest, NavigatingToTheCurrentPageDoesNothingTheSecondTime) {
    int completions = 0;
    engine::Ref<UIBase> first = mgr->NavigateTo("PageA", {}, [&] { ++completions; });
    TakeJournal();
    engine::Ref<UIBase> second = mgr->NavigateTo("PageA", {}, [&] { ++completions; });
    EXPECT_EQ(first, second);
    EXPECT_TRUE(TakeJournal().empty()) << "no hook, no event";
    EXPECT_EQ(completions, 1) << "the completion runs only for the real show";
}

TEST_F(UISwitchTest, NavigationHidesTheOldPageThenShowsTheNewOneWithOneRecord) {
    mgr->NavigateTo("PageA");
    std::vector<std::string> seen;
    // One handler serves both events. Each must carry both names, so that a listener to the hide
    // already knows which page comes next.
    UIMgr::Handler both([&](const UISwitchEvent& e) { seen.push_back(e.hideUiName + ">" + e.showUiName); });
    mgr->On(UIMgr::Event::UI_HIDE, both);
    mgr->On(UIMgr::Event::UI_SHOW, both);
    TakeJournal();
    engine::Ref<UIBase> b = mgr->NavigateTo("PageB", engine::Box(7));
    // The old page finishes hiding, event included, before the new one is even made.
    EXPECT_THAT(TakeJournal(), ElementsAre("PageA.OnPreHide", "PageA.ListenHide", "PageA.OnHide", "UI_HIDE PageA",
                                           "PageB.OnPreInit", "PageB.ListenInit", "PageB.OnInit", "PageB.OnPreShow",
                                           "PageB.ListenShow", "PageB.OnShow", "UI_SHOW PageB"));
    EXPECT_THAT(seen, ElementsAre("PageA>PageB", "PageA>PageB"));
    EXPECT_EQ(mgr->curPage(), b);
    EXPECT_FALSE(mgr->GetPage("PageA")->Owner().ActiveSelf());
    EXPECT_EQ(engine::RefCast<RecordingPage>(b)->lastData.As<int>(), 7);
}

TEST_F(UISwitchTest, ListenersSeeTheScreenInItsFinalStateAndCompletionRunsAfterShow) {
    std::vector<std::string> seen;
    mgr->On(UIMgr::Event::UI_SHOW, UIMgr::Handler([&](const UISwitchEvent& e) {
                // The sibling index counts from 0, so index + 1 equals the child count only for
                // the topmost screen. The third show raises PanelA over PanelB again.
                seen.push_back(fmt::format(
                    "show active={} last={}", e.showUi->Owner().ActiveSelf(),
                    e.showUi->GetTransform().GetSiblingIndex() + 1 == e.showUi->GetTransform().Parent()->ChildCount()));
            }));
    mgr->On(UIMgr::Event::UI_HIDE, UIMgr::Handler([&](const UISwitchEvent& e) {
                seen.push_back(fmt::format("hide active={}", e.hideUi->Owner().ActiveSelf()));
            }));
    mgr->ShowPanel("PanelA");
    mgr->ShowPanel("PanelB");
    mgr->ShowPanel("PanelA");
    mgr->NavigateTo("PageA", {}, [&] { seen.push_back("completed"); });
    mgr->HidePanel("PanelA");
    EXPECT_THAT(seen,
                ElementsAre("show active=true last=true", "show active=true last=true", "show active=true last=true",
                            "show active=true last=true", "completed", "hide active=false"));
}

TEST_F(UISwitchTest, ShowingAShownPanelRunsItsShowHooksAndEventAgain) {
    engine::Ref<UIBase> a = mgr->ShowPanel("PanelA", engine::Box(1));
    mgr->ShowPanel("PanelB");
    TakeJournal();
    mgr->ShowPanel("PanelA", engine::Box(2));
    // No hide hooks come in between, so ListenShow runs twice in a row. A screen that subscribes
    // there must allow for that.
    EXPECT_THAT(TakeJournal(), ElementsAre("PanelA.OnPreShow", "PanelA.ListenShow", "PanelA.OnShow", "UI_SHOW PanelA"));
    EXPECT_EQ(engine::RefCast<RecordingPanel>(a)->showListens, 2);
    EXPECT_EQ(engine::RefCast<RecordingPanel>(a)->lastData.As<int>(), 2);
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1u) << "raised over PanelB";
}

TEST_F(UISwitchTest, HidingAHiddenOrUnknownScreenDoesNothing) {
    mgr->ShowPanel("PanelA");
    mgr->HidePanel("PanelA");
    TakeJournal();
    mgr->HidePanel("PanelA");
    mgr->HidePanel("PanelB");      // registered, never made
    // Hiding an unknown name is silent, while showing one logs an error.
    mgr->HidePanel("NoSuchName");  // not registered
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(UISwitchTest, HideAllHidesPanelsFromTheOldestShowAndLeavesPageAndCommonPanels) {
    mgr->NavigateTo("PageA");
    mgr->ShowPanel("PanelC");
    mgr->ShowPanel("PanelA");
    mgr->ShowPanel("PanelB");
    mgr->ShowPanel("PanelC");  // now the latest
    TakeJournal();
    // The order follows the latest show, not the first: C, A, B, C leaves A as the oldest, so the
    // hides run A, B, C.
    mgr->HideAllPanel();
    std::vector<std::string> events;
    for (const std::string& j : TakeJournal())
        if (j.rfind("UI_", 0) == 0) events.push_back(j);
    EXPECT_THAT(events, ElementsAre("UI_HIDE PanelA", "UI_HIDE PanelB", "UI_HIDE PanelC"));
    EXPECT_TRUE(mgr->curPage()->Owner().ActiveSelf());
    EXPECT_EQ(mgr->GetActivePanelCount(false), 0);
}

// A screen whose object goes without a delete (destroyed by other code) still ends its lifetime subscriptions,
// so that nothing it subscribed calls it once it is gone.
TEST_F(UISwitchTest, AScreenDestroyedWithoutItsDeleteEndsItsLifetimeSubscriptions) {
    engine::Ref<UIBase> panel = mgr->ShowPanel("PanelA");
    ASSERT_TRUE(panel);
    TakeJournal();
    // Destroying the object goes past the manager, so OnPreDelete and OnDelete do not run.
    // ListenDelete still does, which is what releases the subscriptions.
    engine::Destroy(engine::Ref<engine::SceneObject>(panel->Owner()));
    StepFrames(1);
    EXPECT_FALSE(panel);
    EXPECT_THAT(TakeJournal(), ElementsAre("PanelA.ListenDelete"));
}

TEST_F(UISwitchTest, ADestroyOnHideScreenIsDeletedAndMadeAnewOnItsNextShow) {
    engine::Ref<UIBase> first = mgr->ShowPanel("Doomed");
    TakeJournal();
    mgr->HidePanel("Doomed");
    EXPECT_THAT(TakeJournal(), ElementsAre("Doomed.OnPreHide", "Doomed.ListenHide", "Doomed.OnHide", "UI_HIDE Doomed",
                                           "Doomed.OnPreDelete", "Doomed.ListenDelete", "Doomed.OnDelete"));
    // The object lives until the frame ends, so its state can still be read although the manager
    // has already let go of it.
    EXPECT_EQ(first->uiState(), UIBase::UIState::Delete);
    EXPECT_FALSE(mgr->GetPanel("Doomed")) << "the entry forgets it at once";
    StepFrames(1);
    EXPECT_FALSE(first) << "destroyed at the end of the frame";
    // The real destruction follows the delete, and must not end the same subscriptions a second
    // time.
    EXPECT_THAT(TakeJournal(), ::testing::Not(::testing::Contains("Doomed.ListenDelete"))) << "ended once, at delete";
    engine::Ref<UIBase> second = mgr->ShowPanel("Doomed");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(TakeJournal().front(), "Doomed.OnPreInit");
}

TEST_F(UISwitchTest, HidingTheCurrentPageByNameLeavesItCurrent) {
    engine::Ref<UIBase> page = mgr->NavigateTo("PageA");
    // HidePanel works on pages as well but leaves curPage as it is. Navigating to that page then
    // counts as already being there: the same page comes back, still inactive and with no hook
    // run.
    mgr->HidePanel("PageA");
    EXPECT_FALSE(page->Owner().ActiveSelf());
    EXPECT_EQ(mgr->curPage(), page);
    TakeJournal();
    EXPECT_EQ(mgr->NavigateTo("PageA"), page);
    EXPECT_TRUE(TakeJournal().empty()) << "not shown again";
    EXPECT_FALSE(page->Owner().ActiveSelf());
}

TEST_F(UISwitchTest, AScreenWhoseTemplateHasNoScreenComponentGetsOneOfItsClass) {
    engine::Ref<UIBase> bare = mgr->ShowPanel("Bare");
    ASSERT_TRUE(bare);
    // The component is added when the template lacks one, so code that casts the screen to its
    // registered class still works.
    EXPECT_TRUE(engine::RefCast<RecordingPanel>(bare));
    EXPECT_EQ(bare->Owner().Name(), "Bare(Clone)");
}

// The creation errors, each written on every attempt, with nothing shown and no event sent.
TEST_F(UISwitchTest, ScreensThatCannotBeMadeLogTheirErrorOnEveryShow) {
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"NoSuchName", "[UIMgr][GetCacheUI] can not find ui context with name : NoSuchName"},
        {"NoClass", "[UIMgr][creatUi] can not find ui class type with name : NoClass"},
        {"Missing", "[UIMgr][creatUi] can not load ui prefab in resources with path : Prefab/UI/Panel/Missing"},
        {"Broken", "[UIMgr][creatUi] can not load ui prefab in resources with path : Prefab/UI/Panel/Broken"},
    };
    for (const Case& c : cases) {
        // The second attempt proves that a failure is not remembered: it must log the same error
        // again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            log.Clear();
            TakeJournal();
            EXPECT_FALSE(mgr->ShowPanel(c.name)) << c.name;
            std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
            ASSERT_FALSE(errors.empty()) << c.name;
            // Only the last error is compared, so other errors may be logged before it.
            EXPECT_EQ(errors.back(), c.error) << c.name << " attempt " << attempt;
            EXPECT_TRUE(TakeJournal().empty()) << c.name;
        }
    }
}

TEST_F(UISwitchTest, NavigatingToAPageThatCannotBeMadeStillHidesTheCurrentOne) {
    mgr->NavigateTo("PageA");
    TakeJournal();
    // The old page is hidden before the new one is made, so a failure to make it leaves no current
    // page at all.
    EXPECT_FALSE(mgr->NavigateTo("Missing"));
    EXPECT_FALSE(mgr->curPage());
    std::vector<std::string> j = TakeJournal();
    EXPECT_EQ(j.back(), "UI_HIDE PageA");
}

TEST_F(UISwitchTest, AFailingHookIsLoggedAndTheOtherStepsStillRun) {
    // Throws in the first show hook and records the later ones, so a show cut short would lack
    // listen or show in seen.
    struct Failing : UIPageBase {
        std::vector<std::string> seen;
        void OnPreShow(const UISwitchEvent&) override { throw engine::InvalidArgument("pre-show broke"); }
        void ListenOnShowHide(bool isOn) override { seen.push_back(isOn ? "listen" : "unlisten"); }
        void OnShow(const UISwitchEvent&) override { seen.push_back("show"); }
    };
    engine::Ref<engine::SceneObject> go = engine::SceneObject::CreateWith<engine::RectTransform>("F");
    engine::Ref<Failing> f = go->AddComponent<Failing>();
    // Set up by hand and not through a switch, so the screen has no registered name and reports
    // NoName.
    f->Init(*mgr);
    EXPECT_EQ(f->uiName(), "NoName");
    EXPECT_EQ(f->uiState(), UIBase::UIState::Show) << "made, never shown";
    // Hide accounts for the leading unlisten in seen and takes the state away from Show, so the
    // state checked at the end comes from the show with the failing hook.
    f->Hide({});
    f->Show({});
    EXPECT_THAT(f->seen, ElementsAre("unlisten", "listen", "show"));
    EXPECT_EQ(f->uiState(), UIBase::UIState::Show);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "pre-show broke") ||
                log.Contains(engine::LogLevel::Error, "pre-show broke"));
}

}  // namespace
