/*
 * Checks how DateCtrler turns the UTC clock into day numbers, stores them in the preferences and
 * tells of a new day. The fixture sets the clock by hand, and a handler on the facade's event
 * centre gathers the announced days. CheckDatePass without a key works on the application's day
 * and announces a change; with a key it keeps a separate day and answers by its return value.
 */
#include "framework/app/facade/DateCtrler.h"

#include "tests/support/EngineFixture.h"
#include "framework/app/facade/IFrameworkFacade.h"
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono;

// Only the event centre of a facade is used.
class EventsOnlyFacade final : public IFrameworkFacade {
public:
    // Returns a reference, so the fixture's handler and the controller's announcements meet in the
    // same event centre.
    EventCenter<engine::Box>& ec() override { return events; }
    engine::Ref<UIMgr> ui() const override { return {}; }
    engine::Ref<UIMgr> ui3d() const override { return {}; }
    engine::Ref<UIMgr> ui2d() const override { return {}; }
    engine::Ref<engine::Camera> uiCamera() const override { return {}; }
    std::shared_ptr<AudioMgr> audio() const override { return {}; }
    bool isSound() const override { return false; }
    bool isVibrate() const override { return false; }
    EventCenter<engine::Box> events;
};

class DateCtrlerTest : public engine::testing::EngineFixture {
protected:
    DateCtrlerTest() {
        At(2026y / 12 / 27, 15h);
        facade.events.On(DateCtrler::OnDateChange, EventCenter<engine::Box>::Handler([this](const engine::Box& day) {
                             days.push_back(day.As<std::int32_t>());
                         }));
    }
    void At(year_month_day date, minutes hour) { clock->SetUtc(sys_days(date) + hour); }
    // Whole days since 1970-01-01, the number DateCtrler stores and announces; 1970-01-02 would
    // give 1.
    static std::int32_t Day(year_month_day date) { return std::int32_t(sys_days(date).time_since_epoch().count()); }

    EventsOnlyFacade facade;
    std::vector<std::int32_t> days;
};

TEST_F(DateCtrlerTest, TheApplicationDayIsAnnouncedOncePerNewUtcDay) {
    DateCtrler dc(facade);
    EXPECT_TRUE(GetEngine().Prefs().HasKey("DateCtrler.cur_I"));
    // The fallback of -5 differs from 0, so reading 0 proves that the constructor stored it.
    EXPECT_EQ(GetEngine().Prefs().GetInt("DateCtrler.cur_I", -5), 0);
    // The stored 0 is not today's number, so the first call announces and stores the day; the
    // second finds them equal and stays silent.
    dc.CheckDatePass();
    dc.CheckDatePass();
    EXPECT_EQ(days, std::vector<std::int32_t>{Day(2026y / 12 / 27)});
    EXPECT_EQ(GetEngine().Prefs().GetInt("DateCtrler.cur_I"), Day(2026y / 12 / 27));

    At(2026y / 12 / 28, 0h);
    dc.CheckDatePass();
    At(2026y / 12 / 27, 23h);  // clock set back: a change as well
    dc.CheckDatePass();
    EXPECT_EQ(days, (std::vector<std::int32_t>{Day(2026y / 12 / 27), Day(2026y / 12 / 28), Day(2026y / 12 / 27)}));
}

TEST_F(DateCtrlerTest, TheStoredDaySurvivesANewController) {
    // This controller is gone at the end of the statement, so the next one can know the day only
    // from the preferences.
    DateCtrler(facade).CheckDatePass();
    DateCtrler again(facade);
    again.CheckDatePass();
    EXPECT_EQ(days.size(), 1u);
}

TEST_F(DateCtrlerTest, EachKeyPassesOncePerDayIndependently) {
    DateCtrler dc(facade);
    EXPECT_EQ(dc.GetDate("reward"), -1);
    // HasPass only asks and stores nothing, which is why the CheckDatePass after it still
    // succeeds.
    EXPECT_FALSE(dc.HasPass("reward"));
    EXPECT_TRUE(dc.CheckDatePass("reward"));
    EXPECT_TRUE(dc.HasPass("reward"));
    EXPECT_FALSE(dc.CheckDatePass("reward"));
    EXPECT_TRUE(dc.CheckDatePass("offer"));
    EXPECT_EQ(dc.GetDate("reward"), Day(2026y / 12 / 27));
    EXPECT_EQ(GetEngine().Prefs().GetInt("DateCtrler.dict_D_reward_I"), Day(2026y / 12 / 27));
    EXPECT_TRUE(days.empty()) << "keys announce nothing";

    At(2026y / 12 / 28, 1h);
    // Nothing resets the key at midnight: its stored day simply no longer equals the current one.
    EXPECT_FALSE(dc.HasPass("reward"));
    EXPECT_TRUE(dc.CheckDatePass("reward"));
}

TEST_F(DateCtrlerTest, TheDayChangesAtUtcMidnightNotLocalMidnight) {
    clock->SetUtcOffset(hours(8));
    DateCtrler dc(facade);
    At(2026y / 12 / 27, 16h + minutes(30));  // 00:30 on the 28th in local time
    EXPECT_TRUE(dc.CheckDatePass("k"));
    // Locally this is 07:00 on the 28th, but in UTC it is still the 27th, so the key does not pass
    // again.
    At(2026y / 12 / 27, 23h);
    EXPECT_FALSE(dc.CheckDatePass("k"));
    At(2026y / 12 / 28, 0h);
    EXPECT_TRUE(dc.CheckDatePass("k"));
}

}  // namespace
