/*
 * Drives the home page in a booted game: its buttons, the panels they open, the tap events they
 * report, and the next-day reward whose state depends on stored values and the local date. The
 * date tests set a fixed clock before the first day is recorded, because later answers are
 * measured against that record. The loading page and a development key are checked here as well.
 */
#include "game/screens/pages/HomePage.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "tests/game/support/AnalyticsEvents.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/pages/LoadPage.h"
#include "game/screens/panels/RoleSelectPanel.h"
#include "framework/core/storage/LocalStorage.h"
#include "framework/core/storage/LocalStorageList.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Orvane::testing {
namespace {

using engine::Ref;

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class HomePageTest : public HomeScreensFixture {};

// The claimed flag is stored while the page is open, and leaving for the empty page and returning
// makes the page show again. The second round proves that a later show does not bring the button
// back.
TEST_F(HomePageTest, TheNextDayButtonStaysHiddenOnceTheRewardIsClaimed) {
    ASSERT_TRUE(Boot());
    Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->NextDayBtn->Owner().ActiveSelf());

    LocalStorageBool("GetSkin").Value(true);
    for (int show = 0; show < 2; ++show) {
        Ui()->NavigateTo(UIName::EmptyPage);
        Ui()->NavigateTo(UIName::HomePage);
        EXPECT_FALSE(home->NextDayBtn->Owner().ActiveSelf()) << "show " << show;
    }
}

TEST_F(HomePageTest, EveryButtonIsBoundWithTheDefaultStyle) {
    ASSERT_TRUE(Boot());
    Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
    // The conversions give the braced list a single element type, which the loop needs to deduce
    // it.
    for (const Ref<UIButton>& button :
         {home->selectCharacterBtn, home->startGameBtn, Ref<UIButton>(home->roleBtn), Ref<UIButton>(home->dressBtn),
          Ref<UIButton>(home->cardSetBtn), Ref<UIButton>(home->cardDrawBtn), Ref<UIButton>(home->cdBoxBtn),
          Ref<UIButton>(home->NextDayBtn)}) {
        // Comes before the trace line, which already dereferences the button.
        ASSERT_TRUE(button);
        SCOPED_TRACE(button->Owner().Name());
        EXPECT_TRUE(button->HasCallback());
        EXPECT_EQ(button->style(), GameMgr::kDefaultBtnStyle);
        // A panel that the game does not have yet is not shown, and nothing breaks.
        button->EnumTouch();
    }
    // Touching the buttons one after another has not navigated away from the home page.
    EXPECT_EQ(CurrentPage(), "HomePage");
}

// With no data the bar does not move by itself: a second of game time leaves it at 0. A value set
// by hand shows at once, without a frame in between.
TEST_F(HomePageTest, TheLoadingPageShownWithoutDataWaitsForProgress) {
    ASSERT_TRUE(Boot());
    Ref<UI::LoadPage> load = engine::RefCast<UI::LoadPage>(Ui()->NavigateTo(UIName::LoadPage));
    ASSERT_TRUE(load);
    EXPECT_FLOAT_EQ(load->pcsSld->Value(), 0);
    AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(load->pcsSld->Value(), 0);
    load->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(load->pcsSld->Value(), 0.4f);
}

// Every button by the object name the tap report reads opens its screen.
TEST_F(HomePageTest, EachButtonTappedByNameOpensItsScreen) {
    struct Case {
        const char* button;
        const char* panel;     // "" for a screen the game does not have yet
        const char* reported;  // the analytics event of the tap, found by the owner's and the button's names
    };
    // The row order matters, since the reported events are compared in the order of the taps. The
    // first two rows open the same panel but must report different events.
    const Case cases[] = {
        {"SelectBtn", "RoleSelectPanel", "button home=切换角色"},
        {"RoleBtn", "RoleSelectPanel", "button home=角色"},
        {"StartBtn", "SkinTryPlayPanel", "button home=开始游戏"},
        {"DressBtn", "RoleDressPage", "button home=换装"},
        {"CardSetBtn", "ItemCardPanel", "button home=道具"},
        {"CardDrawBtn", "DrawCardPanel", "button home=卡包"},
        {"CDBoxBtn", "CDBoxPanel", "button home=宝箱"},
        {"NextDayBtn", "NextDayPanel", "button home=次日可领"},
    };
    ASSERT_TRUE(BootHome());
    Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(TapOn(home, c.button));
        if (*c.panel == 0) {
            EXPECT_EQ(Ui()->GetActivePanelCount(false), 0);
            continue;
        }
        Ref<UIBase> panel = Ui()->GetPanel(c.panel);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->Owner().ActiveInHierarchy());
        // The panel's object carries the clone suffix after its name, for example
        // "RoleSelectPanel(Clone)".
        EXPECT_EQ(panel->Owner().Name(), std::string(c.panel) + "(Clone)");
        // Closes the panel and lets a frame pass so that the next tap starts from the bare home
        // page.
        Ui()->HidePanel(c.panel);
        StepFrames(1);
    }
    std::vector<std::string> reported;
    for (const Case& c : cases) reported.push_back(c.reported);
    // Compares the whole list, so a missing, doubled or reordered event fails as well as a wrong
    // name.
    EXPECT_EQ(Events(temp.Path() / "analytics.jsonl"), reported);
}

// The next-day state with a fixed local clock: the first home visit records the day, later whole calendar dates
// count, across a new year too.
TEST_F(HomePageTest, TheNextDayStateFollowsWholeLocalDates) {
    using namespace std::chrono;
    // The expected state is 0 while no later date has come, 1 when a later date has come and the
    // reward is unclaimed, and 2 when it is claimed.
    struct Case {
        year_month_day first;
        year_month_day later;
        bool getSkin;
        std::int32_t state;
    };
    // Several rows defeat a comparison by day of the year alone. December 31 to January 1 goes
    // from day 365 to day 1 yet counts as later; March 1 is day 60 in both years yet a year has
    // passed; January 5 back to December 30 goes from day 5 up to day 364 yet is earlier.
    const Case cases[] = {
        {2026y / December / 27, 2026y / December / 27, false, 0},  // the same day
        {2026y / December / 27, 2026y / December / 28, false, 1},  // the next day
        {2026y / December / 27, 2026y / December / 28, true, 2},   // claimed
        {2026y / December / 31, 2027y / January / 1, false, 1},    // a new year
        {2026y / December / 31, 2027y / January / 1, true, 2},
        {2026y / March / 1, 2027y / March / 1, false, 1},        // the same day of a later year
        {2027y / January / 5, 2026y / December / 30, false, 0},  // the clock set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}-{}-{} to {}-{}-{}", int(c.first.year()), unsigned(c.first.month()),
                                 unsigned(c.first.day()), int(c.later.year()), unsigned(c.later.month()),
                                 unsigned(c.later.day())));
        // Removes the first day and the claimed flag of the previous row; otherwise the old first
        // day would still be the one measured against.
        GetEngine().Prefs().DeleteAll();
        SetLocalDate(c.first);
        // This first question also records the day, which the next check reads back.
        EXPECT_EQ(UIFunctionRealization::NextDayGetData(), 0);
        const sys_days firstDays{c.first};
        // The stored day counts from 1 within its year, hence the + 1: December 27, 2026 lies 360
        // days after January 1 and is stored as 361.
        EXPECT_EQ(UIFunctionRealization::GetIntData("FirstDay"),
                  (firstDays - sys_days{c.first.year() / January / 1}).count() + 1);
        SetLocalDate(c.later);
        UIFunctionRealization::SaveBoolData("GetSkin", c.getSkin);
        EXPECT_EQ(UIFunctionRealization::NextDayGetData(), c.state);
        // Asking must not alter what is stored, so a repeat gives the same state.
        EXPECT_EQ(UIFunctionRealization::NextDayGetData(), c.state) << "asked again";
    }
}

TEST_F(HomePageTest, TheFirstHomeVisitRecordsTheFirstDay) {
    // Set before booting, because the boot itself reaches the home page and records the date.
    SetLocalDate(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{31}});
    ASSERT_TRUE(Boot());
    EXPECT_EQ(LocalStorageInt("FirstDay").Value(), 365);
    // The full date packed as year * 10000 + month * 100 + day: 20260000 + 1200 + 31. Unlike the
    // day number 365 above, it tells one year from another.
    EXPECT_EQ(LocalStorageInt("FirstDayDate").Value(), 20261231);
    SetLocalDate(std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::month{1}, std::chrono::day{1}});
    // The day number falls from 365 to 1 here, and the new date must still count as later.
    EXPECT_EQ(UIFunctionRealization::NextDayGetData(), 1);
}

#ifdef ORVANE_DEVELOPMENT
// A press is key down, a frame, key up, a frame, so the game sees both changes separately. Two
// presses must leave two entries; storing on release too would leave four.
TEST_F(HomePageTest, TheDeveloperKeyStoresOneValuePerPress) {
    ASSERT_TRUE(Boot());
    for (int press = 0; press < 2; ++press) {
        engine::Input::KeyEvent(engine::KeyCode::Space, true);
        StepFrames(1);
        engine::Input::KeyEvent(engine::KeyCode::Space, false);
        StepFrames(1);
    }
    EXPECT_EQ(LocalStorageListInt("HVALUE").Count(), 2);
}
#endif

}  // namespace
}  // namespace Orvane::testing
